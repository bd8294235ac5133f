// A back-up is a file of its own: whatever write fails on the way, ALPHA.BAK and ALPHA.FWX
// are never one file under two names, so nothing done to one (an editor writing in place, a
// copy onto the back-up) can reach the other; and a data file that has a name elsewhere too
// gives the back-up none of it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "backup_checks.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOldAlpha = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
const std::string kNewAlpha = DataFileBytes(950314, 90001, {"A.ZIP", "B.ARC", "C.ZIP", "D.ZIP"});
const std::string kNewExten = DataFileBytes(950314, 90001, {"B.ARC", "A.ZIP", "C.ZIP", "D.ZIP"});
const std::string kLog =
    Log({Got("09:00:00", "03-14-95", "D.ZIP"), Got("09:00:01", "03-14-95", "B.ARC")});

// Every write of an update with back-ups fails in turn, the directory sync too: afterwards
// each back-up is a file of its own.
TEST(BackupOfItsOwnTest, AFailedWriteNeverLeavesTheBackupTheDataFile) {
  for (const std::optional<std::string>& before :
       {std::optional<std::string>(), std::optional<std::string>("the back-up before")}) {
    SCOPED_TRACE(before ? "a back-up before" : "no back-up before");
    bool completed = false;
    for (int n = 0; n < 100 && !completed; ++n) {
      SCOPED_TRACE(n == 0 ? std::string("the directory sync fails")
                          : "write " + std::to_string(n) + " fails");
      TempDir dir;
      dir.Write("setup.fwx", BackingUp(true));
      dir.Write("ALPHA.FWX", kOldAlpha);
      dir.Write("EXTEN.FWX", kOldAlpha);
      dir.Write("TM.USE", kLog);
      if (before) dir.Write("ALPHA.BAK", *before);
      const RunResult r = RunProgramIn(dir.path(), "", "/U", [n](RunHost& h) {
        if (n == 0) {
          h.disk.FailDirectorySyncs(EIO);
        } else {
          h.disk.FailWriteAt(n, ENOSPC);
        }
      });
      completed = n > 0 && r.status == 0;
      ExpectBackupsOfTheirOwn(dir, kOldAlpha, before ? before->c_str() : nullptr);
    }
    EXPECT_TRUE(completed);
  }
}

// A data file that is also linked elsewhere (a name of the user's own in another directory)
// gives the back-up its text, not a third name of that file.
TEST(BackupOfItsOwnTest, ADataFileLinkedElsewhereMakesTheBackupACopy) {
  TempDir dir;
  dir.Write("setup.fwx", BackingUp(false));
  dir.Write("kept/alpha.fwx", kOldAlpha);
  fs::create_hard_link(dir / "kept/alpha.fwx", dir / "ALPHA.FWX");
  dir.Write("TM.USE", kLog);
  const RunResult r = RunProgramIn(dir.path(), "", "/U");
  EXPECT_EQ(0, r.status) << r.report;
  EXPECT_EQ(kOldAlpha, dir.Read("ALPHA.BAK"));
  EXPECT_EQ(kOldAlpha, dir.Read("kept/alpha.fwx"));
  const std::optional<struct stat> kept = StatOf(dir / "kept/alpha.fwx");
  const std::optional<struct stat> backup = StatOf(dir / "ALPHA.BAK");
  ASSERT_TRUE(kept && backup);
  EXPECT_NE(kept->st_ino, backup->st_ino);
  EXPECT_EQ(1u, kept->st_nlink);
  EXPECT_EQ(1u, backup->st_nlink);
}

}  // namespace
}  // namespace fwgt::testing
