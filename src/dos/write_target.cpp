/*
 * Follows a path's symbolic links to the file behind them, and refuses regular files that are
 * read-only.
 */
#include "dos/write_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "dos/error.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

}  // namespace

fs::path FollowLinks(fs::path p) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    fs::path link = fs::read_symlink(p, ec);
    if (ec) throw HostError(ec.value(), p.string());
    // A relative link counts from its own directory: a/b pointing to c gives a/c.
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  throw HostError(ELOOP, p.string());
}

void RefuseReadOnly(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  // Root passes the access check whatever the mode, so the write bits are tested first.
  bool read_only = (st.st_mode & 0222) == 0 ||
                   (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
  if (read_only) throw Error(code::kPathFileAccess, path.string() + ": the file is read-only");
}

}  // namespace fwgt::dos
