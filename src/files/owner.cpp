#include "files/owner.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace fwgt::files {

std::string UserName(uid_t user) {
  std::vector<char> buffer(4096);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return "user " + std::to_string(user);
}

bool IsOwnOrRoots(uid_t user) { return user == ::geteuid() || user == 0; }

}  // namespace fwgt::files
