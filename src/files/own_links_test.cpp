#include "files/own_links.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/failure.h"
#include "files/file_system.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

// Every link on the way is followed as the kernel follows it, a directory's among them, and
// what comes back holds none; a name not there yet ends the walk as it stands.
TEST(OwnLinksTest, EveryLinkOnTheWayIsFollowed) {
  TempDir tmp;
  tmp.Write("real/dir/ALPHA.FWX", "list");
  fs::create_symlink(tmp / "real/dir", tmp / "dirlink");
  fs::create_symlink("dirlink/ALPHA.FWX", tmp / "ALPHA.FWX");
  fs::create_symlink("..", tmp / "real/dir/up");
  fs::create_symlink("loop", tmp / "loop");
  const fs::path real = fs::canonical(tmp / "real/dir/ALPHA.FWX");
  struct Case {
    fs::path given;
    fs::path reached;
  } cases[] = {
      {tmp / "ALPHA.FWX", real},
      {tmp / "dirlink/ALPHA.FWX", real},
      {tmp / "dirlink/up/dir/ALPHA.FWX", real},
      {tmp / "dirlink/../dir/ALPHA.FWX", real},  // ".." after a link: the target's parent
      {tmp / "dirlink/NEW.BAK", fs::canonical(tmp / "real/dir") / "NEW.BAK"},
      {tmp / "none/at/all", fs::canonical(tmp.path()) / "none/at/all"},
  };
  RealFileSystem host;
  for (const Case& c : cases) EXPECT_EQ(c.reached, FollowOwnLinks(host, c.given)) << c.given;
  EXPECT_THROW(FollowOwnLinks(host, tmp / "loop"), HostError);
}

}  // namespace
}  // namespace fwgt::files
