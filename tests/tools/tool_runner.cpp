/*
 * Starts the tool as a child process with its standard streams redirected, waits for it to end,
 * then gathers its exit code and texts. Captured output goes to files in a scratch folder, so the
 * child cannot block on a full pipe while the parent waits.
 */
#include "tests/tools/tool_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "tests/support/scratch_folder.h"

extern char** environ;

namespace trazel {

ToolRun run_tool(const std::vector<std::string>& args, StandardOutput standard_output,
                 const std::string& standard_input) {
  const ScratchFolder streams;
  const std::string out_path = streams.path("stdout");
  const std::string err_path = streams.path("stderr");

  std::vector<std::string> argv_strings = {TRAZEL_TRACE_TOOL};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  // posix_spawn takes writable char pointers ended by a null one. They point into argv_strings,
  // which must not change from here on.
  std::vector<char*> argv;
  argv.reserve(argv_strings.size() + 1);
  for (std::string& arg : argv_strings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, standard_input.c_str(), O_RDONLY, 0);
  int pipe_ends[2] = {-1, -1};
  if (standard_output == StandardOutput::ClosedPipe) {
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    // With the read end closed before the start, the tool's first write finds no reader. O_CLOEXEC
    // keeps the pipe's own descriptors out of the child; the copy made by dup2 stays open.
    close(pipe_ends[0]);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A closed pipe must meet the tool with SIGPIPE as a shell would, whatever this process does.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t default_signals;
  sigemptyset(&default_signals);
  sigaddset(&default_signals, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &default_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (pipe_ends[1] >= 0) close(pipe_ends[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + argv_strings[0]);

  int status = 0;
  // A signal handled here can interrupt the wait, which is no failure, so it is tried again.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("cannot wait for " + argv_strings[0]);
  }
  ToolRun run;
  // A tool killed by a signal gets the code a shell would give: SIGPIPE, 13 on Linux, makes 128 +
  // 13 = 141.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (standard_output == StandardOutput::Captured) run.out = read_text(out_path);
  run.err = read_text(err_path);
  return run;
}

}  // namespace trazel
