#pragma once

// Another user of a shared directory, played by a child process that has given up root: what
// it plants there is theirs, and a copy of the program it runs is not root's.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fwgt::testing {

/// Users other than the one running the tests; no account is needed for the kernel to tell
/// them apart (each one's group has the same number).
inline constexpr uid_t kOtherUser = 54321;
inline constexpr uid_t kThirdUser = 54322;

/// True when the tests may act as other users: they run as root.
bool CanActAsOtherUsers();

/// Runs `work` in a child process as `user` and returns what it returned (a failure to
/// become the user, or a child that did not end by itself within a bound far beyond any run,
/// returns 255).
int AsUser(uid_t user, const std::function<int()>& work);

/// Runs `work` as AsUser does and returns the text it returned.
std::string TextAsUser(uid_t user, const std::function<std::string()>& work);

/// Makes a directory every user may write in, as a group's shared directory is.
void ShareWithEveryone(const std::filesystem::path& dir);

}  // namespace fwgt::testing
