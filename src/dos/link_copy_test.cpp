#include "dos/link_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "dos/dir_syncs.h"
#include "dos/error.h"
#include "dos/output_file.h"
#include "dos/write_faults.h"
#include "temp_dir.h"

namespace fwgt::dos {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

ino_t InodeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(0, ::lstat(p.c_str(), &st)) << p;
  return st.st_ino;
}

// A copy by a second link: the same file under the new name, whatever had that name before
// (a link to another file is replaced, not followed), and nothing left beside it. Its rename
// waits for the sync of the stretch it is made in.
TEST(LinkCopyTest, LinkInPlaceOfPutsASecondNameOnTheFile) {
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
    WriteFaults faults;
    DirSyncs deferred(&faults);
    ASSERT_TRUE(LinkInPlaceOf(tmp / "ALPHA.FWX", tmp / "ALPHA.BAK", &faults, &deferred));
    EXPECT_EQ(InodeOf(tmp / "ALPHA.FWX"), InodeOf(tmp / "ALPHA.BAK"));
    EXPECT_EQ("not ours", tmp.Read("victim.txt"));
    EXPECT_EQ((std::vector<std::string>{"ALPHA.BAK", "ALPHA.FWX", "victim.txt"}), tmp.Names());
    EXPECT_EQ(1, faults.writes());
    // Linking again finds the file already there.
    EXPECT_TRUE(LinkInPlaceOf(tmp / "ALPHA.FWX", tmp / "ALPHA.BAK", &faults, &deferred));
    // The data file replaced afterwards leaves the back-up with the old text.
    OutputFile out(tmp / "ALPHA.FWX", &faults, AtLink::kFollow, &deferred);
    out.WriteLine("new data");
    out.Close();
    EXPECT_EQ("data", tmp.Read("ALPHA.BAK"));
  }
}

TEST(LinkCopyTest, LinkInPlaceOfRefusesAReadOnlyNameAndGivesWayToAnotherFileSystem) {
  TempDir tmp;
  tmp.Write("ALPHA.FWX", "data");
  tmp.Write("ALPHA.BAK", "kept");
  ::chmod((tmp / "ALPHA.BAK").c_str(), 0444);
  int raised = 0;
  try {
    LinkInPlaceOf(tmp / "ALPHA.FWX", tmp / "ALPHA.BAK", nullptr, nullptr);
  } catch (const Error& e) {
    raised = e.code();
  }
  EXPECT_EQ(code::kPathFileAccess, raised);
  EXPECT_EQ("kept", tmp.Read("ALPHA.BAK"));

  struct stat here {
  }, shm{};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(tmp.path().c_str(), &here) != 0 ||
      shm.st_dev == here.st_dev) {
    GTEST_SKIP() << "no second file system to link across";
  }
  const fs::path elsewhere = fs::path("/dev/shm") / ("fwgt-" + std::to_string(::getpid()));
  { std::ofstream(elsewhere) << "far"; }
  EXPECT_FALSE(LinkInPlaceOf(elsewhere, tmp / "FAR.BAK", nullptr, nullptr));
  fs::remove(elsewhere);
  EXPECT_FALSE(fs::exists(tmp / "FAR.BAK"));
}

}  // namespace
}  // namespace fwgt::dos
