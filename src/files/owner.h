#pragma once

#include <sys/types.h>

#include <string>

namespace fwgt::files {

/// A user as a message names them: the login name, or "user N" for a number the system has
/// no account for.
std::string UserName(uid_t user);

/// True when the user is the one running the program or root: a file of theirs is one the
/// program may take as its own.
bool IsOwnOrRoots(uid_t user);

}  // namespace fwgt::files
