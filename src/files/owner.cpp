#include "files/owner.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace fwgt::files {

std::string UserName(uid_t user) {
  std::vector<char> buffer(4096);
  struct passwd entry {};
  struct passwd* found = nullptr;
#if FWGT_STATIC_PROGRAM
  // Linked statically, the program reads the account file itself: the system's lookup would
  // load its modules, and a second C library with them, as the program runs.
  if (std::FILE* accounts = std::fopen("/etc/passwd", "re")) {
    while (::fgetpwent_r(accounts, &entry, buffer.data(), buffer.size(), &found) == 0 &&
           found->pw_uid != user) {
    }
    std::fclose(accounts);
    if (found != nullptr && found->pw_uid == user) return found->pw_name;
  }
#else
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
#endif
  return "user " + std::to_string(user);
}

bool IsOwnOrRoots(uid_t user) { return user == ::geteuid() || user == 0; }

}  // namespace fwgt::files
