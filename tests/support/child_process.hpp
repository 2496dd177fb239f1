// Running a piece of a test in a forked child, for changes that must not
// reach the test process (resource limits, user, mounts, alarms).
#pragma once

#include <functional>
#include <string>

namespace test_support {

/// Runs `body` in a child process and returns the text it reports (an
/// exception in the child reports "exception: " and its text).
[[nodiscard]] std::string in_child(const std::function<std::string()>& body);

/// Makes the calling process an ordinary user (uid and gid 65534) when it
/// runs as the superuser, for whom permissions do not hold. "" when done or
/// not needed, else why it cannot be done here.
[[nodiscard]] std::string become_ordinary_user();

}  // namespace test_support
