#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace trazel {

constexpr uid_t kNobody = 65534;

// The users a permission test runs as: this process's own, and the unprivileged one as
// well when the tests run as root.
std::vector<uid_t> users_to_test();

// Runs body in a child process as user (the same uid serves as gid), so that permissions
// and limits apply to it alone; gives back what body returned.
std::string in_child(const std::function<std::string()>& body, uid_t user = kNobody);

}  // namespace trazel
