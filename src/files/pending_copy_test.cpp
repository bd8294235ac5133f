#include "files/pending_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "faulty_file_system.h"
#include "files/dir_syncs.h"
#include "files/failure.h"
#include "files/file_system.h"
#include "files/output_file.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

using testing::FaultyFileSystem;
using testing::TempDir;

namespace fs = std::filesystem;

ino_t InodeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(0, ::lstat(p.c_str(), &st)) << p;
  return st.st_ino;
}

nlink_t LinksOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(0, ::lstat(p.c_str(), &st)) << p;
  return st.st_nlink;
}

// A copy by a second link: the same file under the new name once placed, whatever had that
// name before (a link to another file is replaced, not followed), and nothing left beside
// it. Until it is placed the old name stays as it was, and a copy never placed is gone. Its
// rename waits for the sync of the stretch it is made in.
TEST(PendingCopyTest, APlacedCopyIsASecondNameOnTheFile) {
  for (const char* before : {"", "older back-up", "link"}) {
    SCOPED_TRACE(before);
    TempDir tmp;
    tmp.Write("ALPHA.FWX", "data");
    tmp.Write("victim.txt", "not ours");
    if (std::string(before) == "link") {
      fs::create_symlink("victim.txt", tmp / "ALPHA.BAK");
    } else if (*before != '\0') {
      tmp.Write("ALPHA.BAK", before);
    }
    const std::vector<std::string> names_before = tmp.Names();
    FaultyFileSystem disk;
    DirSyncs deferred(disk);
    { PendingCopy unplaced(disk, tmp / "ALPHA.FWX", tmp / "ALPHA.BAK"); }
    EXPECT_EQ(names_before, tmp.Names());
    PendingCopy copy(disk, tmp / "ALPHA.FWX", tmp / "ALPHA.BAK");
    if (*before != '\0') {
      EXPECT_EQ(before == std::string("link") ? "not ours" : before, tmp.Read("ALPHA.BAK"));
    }
    copy.Place(&deferred);
    EXPECT_EQ(InodeOf(tmp / "ALPHA.FWX"), InodeOf(tmp / "ALPHA.BAK"));
    EXPECT_EQ("not ours", tmp.Read("victim.txt"));
    EXPECT_EQ((std::vector<std::string>{"ALPHA.BAK", "ALPHA.FWX", "victim.txt"}), tmp.Names());
    EXPECT_EQ(3, disk.writes());  // two copies made, one of them placed
    // The data file replaced afterwards leaves the back-up with the old text.
    OutputFile out(disk, tmp / "ALPHA.FWX", AtLink::kFollow, &deferred);
    out.WriteLine("new data");
    out.Close();
    EXPECT_EQ("data", tmp.Read("ALPHA.BAK"));
  }
}

// A file that has another name already (a name elsewhere, or a back-up that an older copy
// left as the data file itself) is copied by its bytes: the copy is a file of its own.
TEST(PendingCopyTest, AFileWithAnotherNameIsCopiedByItsBytes) {
  TempDir tmp;
  tmp.Write("ALPHA.FWX", "data");
  fs::create_hard_link(tmp / "ALPHA.FWX", tmp / "ALPHA.BAK");
  ::chmod((tmp / "ALPHA.FWX").c_str(), 0600);
  RealFileSystem host;
  PendingCopy copy(host, tmp / "ALPHA.FWX", tmp / "ALPHA.BAK");
  copy.Place(nullptr);
  EXPECT_NE(InodeOf(tmp / "ALPHA.FWX"), InodeOf(tmp / "ALPHA.BAK"));
  EXPECT_EQ(1u, LinksOf(tmp / "ALPHA.FWX"));
  EXPECT_EQ(1u, LinksOf(tmp / "ALPHA.BAK"));
  EXPECT_EQ("data", tmp.Read("ALPHA.BAK"));
  struct stat st {};
  ASSERT_EQ(0, ::stat((tmp / "ALPHA.BAK").c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 07777);
}

TEST(PendingCopyTest, AReadOnlyNameIsRefusedAndAnotherFileSystemIsCopied) {
  TempDir tmp;
  tmp.Write("ALPHA.FWX", "data");
  tmp.Write("ALPHA.BAK", "kept");
  ::chmod((tmp / "ALPHA.BAK").c_str(), 0444);
  RealFileSystem host;
  bool refused = false;
  try {
    PendingCopy copy(host, tmp / "ALPHA.FWX", tmp / "ALPHA.BAK");
  } catch (const ReadOnlyFile&) {
    refused = true;
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ("kept", tmp.Read("ALPHA.BAK"));

  struct stat here {
  }, shm{};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(tmp.path().c_str(), &here) != 0 ||
      shm.st_dev == here.st_dev) {
    GTEST_SKIP() << "no second file system to link across";
  }
  const fs::path elsewhere = fs::path("/dev/shm") / ("fwgt-" + std::to_string(::getpid()));
  { std::ofstream(elsewhere) << "far"; }
  PendingCopy copy(host, elsewhere, tmp / "FAR.BAK");
  copy.Place(nullptr);
  fs::remove(elsewhere);
  EXPECT_EQ("far", tmp.Read("FAR.BAK"));
}

}  // namespace
}  // namespace fwgt::files
