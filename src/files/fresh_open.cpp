#include "files/fresh_open.h"

#include <cerrno>
#include <chrono>
#include <system_error>

#include "files/file_system.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

// A client's cache of names lasts about a second: the last try comes well after that.
constexpr int kTries = 20;
constexpr std::chrono::milliseconds kTryAgainAfter{100};

// True when dir lists the name; every entry is read, which is what makes the names fresh.
bool ListsName(const fs::path& dir, const fs::path& name) {
  bool listed = false;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().filename() == name) listed = true;
  }
  return listed;
}

// Why the open file is not the file of its name as the server knows it: 0 when it is.
int StaleOrGone(FileSystem& host, int fd) {
  unsigned links = 1;
  if (host.ServerLinkCount(fd, links) != 0) return errno == ESTALE || errno == ENOENT ? errno : 0;
  // A file with no name left was replaced, or removed, since its name was looked up.
  return links == 0 ? ESTALE : 0;
}

}  // namespace

UniqueFd OpenFresh(FileSystem& host, const fs::path& path, int flags) {
  for (int attempt = 1;; ++attempt) {
    UniqueFd fd(host.Open(path, flags, 0));
    const int err = fd.valid() ? StaleOrGone(host, fd.get()) : errno;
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
    host.Sleep(kTryAgainAfter);
  }
}

}  // namespace fwgt::files
