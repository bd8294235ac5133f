#include "files/own_links.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/failure.h"
#include "files/file_system.h"
#include "files/owner.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

}  // namespace

fs::path FollowOwnLinks(FileSystem& host, fs::path p) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    struct stat st {};
    if (host.LinkStat(p, st) != 0 || !S_ISLNK(st.st_mode)) return p;
    if (!IsOwnOrRoots(st.st_uid)) throw LinkRefused(p, st.st_uid);
    fs::path link;
    if (host.ReadLink(p, link) != 0) throw HostError(errno, p.string());
    // What was read must be what was judged: a link put in its place meanwhile is judged
    // in its turn.
    struct stat again {};
    if (host.LinkStat(p, again) != 0 || again.st_ino != st.st_ino || again.st_dev != st.st_dev) {
      continue;
    }
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  throw HostError(ELOOP, p.string());
}

}  // namespace fwgt::files
