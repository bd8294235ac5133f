#include "files/fresh_open.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

// A client's cache of names lasts about a second: the last try comes well after that.
constexpr int kTries = 20;
constexpr std::chrono::milliseconds kTryAgainAfter{100};

// True when dir lists the name; every entry is read, which is what makes the names fresh.
bool ListsName(const fs::path& dir, const fs::path& name) {
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return false;
  bool listed = false;
  while (const dirent* entry = ::readdir(d)) {
    if (name == entry->d_name) listed = true;
  }
  ::closedir(d);
  return listed;
}

// Why the open file is not the file of its name as the server knows it: 0 when it is.
int StaleOrGone(int fd) {
  struct statx st {};
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_NLINK, &st) != 0) {
    return errno == ESTALE || errno == ENOENT ? errno : 0;
  }
  // A file with no name left was replaced, or removed, since its name was looked up.
  return (st.stx_mask & STATX_NLINK) != 0 && st.stx_nlink == 0 ? ESTALE : 0;
}

}  // namespace

void ListAfresh(const fs::path& dir) { ListsName(dir, {}); }

UniqueFd OpenFresh(const fs::path& path, int flags) {
  for (int attempt = 1;; ++attempt) {
    UniqueFd fd(::open(path.c_str(), flags));
    int err = fd.valid() ? StaleOrGone(fd.get()) : errno;
    if (err == 0 && fd.valid()) return fd;
    fd.Reset();
    if (err != ESTALE && err != ENOENT) {
      errno = err;
      return fd;
    }
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!ListsName(dir, path.filename())) {
      errno = ENOENT;
      return fd;
    }
    if (attempt == kTries) {
      errno = ESTALE;
      return fd;
    }
    std::this_thread::sleep_for(kTryAgainAfter);
  }
}

}  // namespace fwgt::files
