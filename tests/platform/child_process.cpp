/*
 * Runs a function in a forked child under a chosen user and carries its text result back through a
 * pipe.
 */
#include "tests/platform/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trazel {

std::vector<uid_t> users_to_test() {
  if (geteuid() != 0) return {geteuid()};
  return {0, kNobody};
}

std::string in_child(const std::function<std::string()>& body, uid_t user) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    std::string result = "could not drop privileges";
    const bool as_self = geteuid() != 0 || user == 0;
    // The groups go first, because setuid gives up the root rights that setgroups and setgid need.
    if (as_self || (setgroups(0, nullptr) == 0 && setgid(user) == 0 && setuid(user) == 0)) {
      result = body();
    }
    const ssize_t written = write(pipe_ends[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  // While the parent held this end open, read would never report the end of the data.
  close(pipe_ends[1]);
  std::string result;
  char buffer[256];
  // Drained before waitpid, since a child with more text than the pipe holds blocks until someone
  // reads.
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "child ended by signal " + std::to_string(WTERMSIG(status));
  return result;
}

}  // namespace trazel
