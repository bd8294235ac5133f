#include "files/own_links.h"

#include <sys/stat.h>

#include <cerrno>
#include <deque>

#include "files/failure.h"
#include "files/file_system.h"
#include "files/owner.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;

void Prepend(std::deque<fs::path>& rest, const fs::path& path) {
  std::deque<fs::path> parts(path.begin(), path.end());
  rest.insert(rest.begin(), parts.begin(), parts.end());
}

}  // namespace

fs::path FollowOwnLinks(FileSystem& host, fs::path path) {
  // Each name on the way is looked at in turn, as the kernel walks a path: a link in the
  // middle (another user's directory link) leads as far as one at the end would.
  path = fs::absolute(path);
  fs::path reached = path.root_path();
  std::deque<fs::path> rest;
  Prepend(rest, path.relative_path());
  int links = 0;
  while (!rest.empty()) {
    const fs::path name = rest.front();
    rest.pop_front();
    if (name.empty() || name == ".") continue;
    // What is reached holds no link, so its parent is the one the kernel would go up to.
    if (name == "..") {
      reached = reached.parent_path();
      continue;
    }
    const fs::path next = reached / name;
    struct stat st {};
    if (host.LinkStat(next, st) != 0) {
      // A name that is not there (a file still to be made) ends the walk: the rest is the
      // caller's to open or make, and to fail on.
      reached = next;
      for (const fs::path& part : rest) reached /= part;
      return reached;
    }
    if (!S_ISLNK(st.st_mode)) {
      reached = next;
      continue;
    }
    if (!IsOwnOrRoots(st.st_uid)) throw LinkRefused(next, st.st_uid);
    if (++links > kMaxLinks) throw HostError(ELOOP, path.string());
    fs::path target;
    if (host.ReadLink(next, target) != 0) throw HostError(errno, next.string());
    // What was read must be what was judged: a link put in its place meanwhile is judged
    // in its turn.
    struct stat again {};
    if (host.LinkStat(next, again) != 0 || again.st_ino != st.st_ino ||
        again.st_dev != st.st_dev) {
      rest.push_front(name);
      continue;
    }
    if (target.is_absolute()) reached = target.root_path();
    Prepend(rest, target.relative_path());
  }
  return reached;
}

}  // namespace fwgt::files
