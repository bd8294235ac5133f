// What keeps the data files whole around an update: the data-directory lock held by another
// copy, back-ups that fail, read-only data files, leftovers of killed writes, and a bad
// EXTEN.FWX found before ALPHA.FWX is written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "files/data_dir_lock.h"
#include "other_copy.h"
#include "run/constants.h"
#include "scenario_case.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

const std::string kOldAlpha = DataFileBytes(950101, 0, {"A.ZIP"});
const std::string kNewAlpha = DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"});
const std::string kLog = Log({Got("09:00:00", "03-14-95", "B.ZIP")});

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(0, ::stat(p.c_str(), &st)) << p;
  return st.st_mode & 07777;
}

std::vector<std::string> TempDirNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

Setup BackupWithoutQuestion(bool sort_enabled = false) {
  Setup s = Sorting(sort_enabled);
  s.backup = "YES";
  s.prompting = "no";
  return s;
}

const std::string kWaiting =
    "Waiting for another copy of FetchwrightCompendium to let go of the data files.\n"
    "Nothing has been changed yet.  Hit any key to stop waiting:";

// Another copy holds the lock: each operation that writes says so at once and waits while
// the user lets it; a key, the short wait where nobody can be asked, or the long one under
// /U turns it away with nothing changed.
TEST(DataSafetyScenarioTest, AHeldLockIsWaitedForAndTurnsTheRunAwayUnchanged) {
  using console::KeyWait;
  struct Case {
    const char* title;
    const char* keys;
    const char* tail;
    KeyWait found;     // what each wait for a key finds
    int waiting_row;   // where the waiting message stands, 0: none
    bool busy_alert;   // the alert after a wait nobody could cut short
    int status;
  } cases[] = {
      {"an update says so below its banner at once, and a key gives up", "1x7", "",
       KeyWait::kKey, 5, false, 0},
      {"a configuration save says so too, and a key gives up", "37x7", "", KeyWait::kKey, 0,
       false, 0},
      {"keys from a pipe are for the questions: the short wait, then the alert", "1x7", "",
       KeyWait::kUnasked, 5, true, 0},
      {"/U waits the long while silently and ends with its own status", "", "/U", KeyWait::kKey,
       0, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", Sorting(false).Bytes());
    dir.Write("ALPHA.FWX", kOldAlpha);
    dir.Write("TM.USE", kLog);
    dir.Write(".ALPHA.FWX.fwgt-42", "being written by the other copy");
    std::optional<files::DataDirLock> other = LockAsAnotherCopy(dir.path());
    ASSERT_TRUE(other);
    RunResult r = RunProgramIn(
        dir.path(), c.keys, c.tail, [](RunHost& h) { h.disk.SkipLockWaits(); }, {},
        [&](const console::Screen&) { return c.found; });
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(0u, r.keys_left);
    if (c.tail[0] == '\0') {
      ASSERT_EQ(1u, r.key_waits.size());
      const std::string shown = Rows(r.key_waits[0], 1, 25);
      EXPECT_NE(std::string::npos, shown.find(kWaiting)) << shown;
      if (c.waiting_row != 0) {
        EXPECT_EQ("Working ...", Rows(r.key_waits[0], 3, 3));
        EXPECT_EQ(kWaiting, Rows(r.key_waits[0], c.waiting_row, c.waiting_row + 1));
      }
    } else {
      EXPECT_TRUE(r.key_waits.empty());
    }
    const console::Screen& before_menu =
        c.tail[0] != '\0' ? r.final_screen : r.waits.at(r.waits.size() - 2);
    const std::string busy =
        "Another copy of FetchwrightCompendium is changing the data files.\n"
        "Nothing has been changed.  Try again when it has finished.";
    EXPECT_EQ(c.busy_alert, Rows(before_menu, 6, 7) == busy) << Rows(before_menu, 1, 25);
    if (c.status != 0) {
      EXPECT_NE(std::string::npos, r.report.find("nothing was changed")) << r.report;
    }
    EXPECT_EQ(kOldAlpha, dir.Read("ALPHA.FWX"));
    EXPECT_EQ(Sorting(false).Bytes(), dir.Read("setup.fwx"));
    EXPECT_TRUE(dir.Exists(".ALPHA.FWX.fwgt-42"));  // another copy's write is not ours to remove
  }
}

// The other copy lets go while the update waits: the update runs on the screen it had, as if
// it had never waited.
TEST(DataSafetyScenarioTest, AnUpdateWaitingForTheLockRunsOnceItIsFree) {
  TempDir dir;
  dir.Write("setup.fwx", Sorting(false).Bytes());
  dir.Write("ALPHA.FWX", kOldAlpha);
  dir.Write("TM.USE", kLog);
  std::optional<files::DataDirLock> other = LockAsAnotherCopy(dir.path());
  ASSERT_TRUE(other);
  RunResult r = RunProgramIn(dir.path(), "1x7", "", {}, {}, [&](const console::Screen&) {
    other.reset();  // the other copy ends
    return console::KeyWait::kNoKeyYet;
  });
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.keys_left);
  ASSERT_EQ(1u, r.key_waits.size());
  EXPECT_EQ(kWaiting, Rows(r.key_waits[0], 5, 6));
  EXPECT_EQ(kNewAlpha, dir.Read("ALPHA.FWX"));
  const std::string completed = Rows(r.waits.at(1), 1, 25);  // after the menu
  EXPECT_EQ(std::string::npos, completed.find("Waiting")) << completed;
  EXPECT_NE(std::string::npos, completed.find("Data update completed.")) << completed;
}

// A back-up copy that fails leaves the old back-up whole and no empty one, is said on the
// screen, and under /U ends the otherwise good run with a status of its own. The copy is
// made by the commit, under the lock, once the questions are answered: its failure is told
// after the writes, with its cause, below the line of the copy's check.
TEST(DataSafetyScenarioTest, AFailedBackupIsNotPassedOffAsMade) {
  struct Case {
    const char* title;
    std::optional<std::string> old_backup;
    const char* keys;
    const char* tail;
  } cases[] = {
      {"/U with an older back-up", "older back-up", "", "/U"},
      {"/U with no back-up before", std::nullopt, "", "/U"},
      {"the menu's update waits for a key after the messages", std::nullopt, "1xx7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", BackupWithoutQuestion().Bytes());
    dir.Write("ALPHA.FWX", kOldAlpha);
    dir.Write("TM.USE", kLog);
    if (c.old_backup) dir.Write("ALPHA.BAK", *c.old_backup);
    RunResult r = RunProgramIn(dir.path(), c.keys, c.tail, [](RunHost& h) {
      h.disk.FailWriteAt(1, ENOSPC);  // the copy's first write
    });
    EXPECT_EQ(0u, r.keys_left);
    EXPECT_EQ(kNewAlpha, dir.Read("ALPHA.FWX"));
    EXPECT_EQ(c.old_backup.has_value(), dir.Exists("ALPHA.BAK"));
    if (c.old_backup) {
      EXPECT_EQ(*c.old_backup, dir.Read("ALPHA.BAK"));
    }
    if (c.tail[0] != '\0') {
      EXPECT_EQ(6, r.status);
      EXPECT_NE(std::string::npos, r.report.find("ALPHA.BAK could not be made")) << r.report;
    } else {
      // The cause names the copy's own path, as long as the directory's.
      const std::string shown = Rows(r.waits.at(1), 6, 25);
      EXPECT_TRUE(shown.starts_with("        1 file(s) copied\ncannot write a new " +
                                    (dir / "ALPHA.BAK").string() + " beside the old one"))
          << shown;
      EXPECT_NE(std::string::npos,
                shown.find("device\nNo back-up of ALPHA.FWX was made.\nHit any key to continue:"))
          << shown;
    }
  }
}

TEST(DataSafetyScenarioTest, ABackupIsAsPrivateAsItsDataFile) {
  TempDir dir;
  dir.Write("setup.fwx", BackupWithoutQuestion().Bytes());
  dir.Write("ALPHA.FWX", kOldAlpha);
  dir.Write("TM.USE", kLog);
  ASSERT_EQ(0, ::chmod((dir / "ALPHA.FWX").c_str(), 0600));
  RunResult r = RunProgramIn(dir.path(), "", "/U");
  EXPECT_EQ(0, r.status) << r.report;
  EXPECT_EQ(kOldAlpha, dir.Read("ALPHA.BAK"));
  EXPECT_EQ(0600u, ModeOf(dir / "ALPHA.BAK"));
}

// A read-only data file stops the run before anything is written, with the error DOS gave
// (75) and the file named; a read-only EXTEN.FWX keeps ALPHA.FWX from being written too.
TEST(DataSafetyScenarioTest, AReadOnlyDataFileIsLeftAsItIs) {
  for (const char* read_only : {"ALPHA.FWX", "EXTEN.FWX"}) {
    SCOPED_TRACE(read_only);
    TempDir dir;
    dir.Write("setup.fwx", BackupWithoutQuestion(true).Bytes());
    dir.Write("ALPHA.FWX", kOldAlpha);
    dir.Write("EXTEN.FWX", kOldAlpha);
    dir.Write("TM.USE", kLog);
    ASSERT_EQ(0, ::chmod((dir / read_only).c_str(), 0444));
    RunResult r = RunProgramIn(dir.path(), "", "/U");
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("ERROR: File not found.", Rows(r.final_screen, 3, 3));
    EXPECT_NE(std::string::npos, r.report.find(std::string(read_only) + ": the file is read-only"))
        << r.report;
    EXPECT_EQ(kOldAlpha, dir.Read("ALPHA.FWX"));
    EXPECT_EQ(kOldAlpha, dir.Read("EXTEN.FWX"));
    EXPECT_FALSE(dir.Exists("ALPHA.BAK"));
    EXPECT_EQ(0444u, ModeOf(dir / read_only));
  }
}

TEST(DataSafetyScenarioTest, LeftoversOfKilledWritesGoAtTheNextUpdate) {
  CheckScenario({"our temporary files go, whatever the update finds; others stay",
                 {{"setup.fwx", Sorting(false).Bytes()},
                  {"ALPHA.FWX", kNewAlpha},
                  {"TM.USE", kLog},
                  {".ALPHA.FWX.fwgt-123456", "half"},
                  {".EXTEN.FWX.fwgt-9", "half"},
                  {".ALPHA.BAK.fwgt-77", "half"},
                  {".alphaprn.fwx.fwgt-31", "half a report"},
                  {".extenprn.bak.fwgt-8", "half a report"},
                  {".OLD.BAK.fwgt-456", "half a back-up the user named"},
                  {".notes.txt.fwgt-5", "not ours"}},
                 "",
                 {{kEndScreen, 7, ClosingResult(0)}},
                 {{".ALPHA.FWX.fwgt-123456", std::nullopt},
                  {".EXTEN.FWX.fwgt-9", std::nullopt},
                  {".ALPHA.BAK.fwgt-77", std::nullopt},
                  {".alphaprn.fwx.fwgt-31", std::nullopt},
                  {".extenprn.bak.fwgt-8", std::nullopt},
                  {".OLD.BAK.fwgt-456", std::nullopt}},
                 "/U"});
}

// A data file kept elsewhere through a link is written beside its target, and a killed
// write's leftover is removed there; other files there are not ours.
TEST(DataSafetyScenarioTest, LeftoversBesideALinkedDataFilesTargetGoToo) {
  TempDir dir;
  dir.Write("setup.fwx", Sorting(false).Bytes());
  dir.Write("real/alpha.dat", kOldAlpha);
  dir.Write("real/.alpha.dat.fwgt-5", "half");
  dir.Write("real/.notes.txt.fwgt-5", "not ours");
  dir.Write("TM.USE", kLog);
  fs::create_symlink("real/alpha.dat", dir / "ALPHA.FWX");
  RunResult r = RunProgramIn(dir.path(), "", "/U");
  EXPECT_EQ(0, r.status) << r.report;
  EXPECT_EQ(kNewAlpha, dir.Read("real/alpha.dat"));
  EXPECT_EQ((std::vector<std::string>{".notes.txt.fwgt-5", "alpha.dat"}),
            TempDirNames(dir / "real"));
}

// A back-up or report replaces a planted link of its name and never writes through it, even
// to give it the data file's mode; the data file's own link is still followed.
TEST(DataSafetyScenarioTest, ABackupOrReportReplacesALinkOfItsName) {
  struct Case {
    const char* title;
    const char* link;    // the planted link
    const char* points;  // where it points, below the directory
    const char* keys;
    const char* tail;
    const char* made;  // what the name holds afterwards, as a regular file
  } cases[] = {
      {"a back-up", "ALPHA.BAK", "victim.txt", "", "/U", "old"},
      {"a back-up whose link points nowhere", "ALPHA.BAK", "nowhere/x", "", "/U", "old"},
      {"a report", "alphaprn.fwx", "victim.txt", "6<ret>2<ret>x", "", "report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", BackupWithoutQuestion().Bytes());
    dir.Write("real/alpha.dat", kOldAlpha);
    fs::create_symlink("real/alpha.dat", dir / "ALPHA.FWX");
    ASSERT_EQ(0, ::chmod((dir / "real/alpha.dat").c_str(), 0600));
    dir.Write("TM.USE", kLog);
    dir.Write("victim.txt", "not the program's");
    ASSERT_EQ(0, ::chmod((dir / "victim.txt").c_str(), 0644));
    fs::create_symlink(c.points, dir / c.link);
    RunResult r = RunProgramIn(dir.path(), c.keys, c.tail);
    EXPECT_EQ(0, r.status) << r.report;
    EXPECT_EQ("not the program's", dir.Read("victim.txt"));
    EXPECT_EQ(0644u, ModeOf(dir / "victim.txt"));
    EXPECT_FALSE(dir.Exists("nowhere"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.link))) << c.link;
    if (std::string(c.made) == "old") {
      EXPECT_EQ(kOldAlpha, dir.Read(c.link));
      EXPECT_EQ(0600u, ModeOf(dir / c.link));
      EXPECT_EQ(kNewAlpha, dir.Read("real/alpha.dat"));
    } else {
      EXPECT_NE(std::string::npos, dir.Read(c.link).find("1  A.ZIP")) << dir.Read(c.link);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "ALPHA.FWX"));
  }
}

// The run must not say it completed while its renames might not last a power cut: with one
// list, with both (one sync after both writes), and when the extension pass finds nothing
// new after ALPHA.FWX was written.
TEST(DataSafetyScenarioTest, AFailedDirectorySyncIsNoCompletedUpdate) {
  const struct {
    const char* name;
    bool sorting;
    std::string exten;
  } cases[] = {
      {"alphabetical only", false, ""},
      {"both lists", true, kOldAlpha},
      {"nothing new by extension", true, DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.Write("setup.fwx", Sorting(c.sorting).Bytes());
    dir.Write("ALPHA.FWX", kOldAlpha);
    if (c.sorting) dir.Write("EXTEN.FWX", c.exten);
    dir.Write("TM.USE", kLog);
    RunResult r =
        RunProgramIn(dir.path(), "", "/U", [](RunHost& h) { h.disk.FailDirectorySyncs(EIO); });
    EXPECT_EQ(1, r.status);
    EXPECT_NE(std::string::npos, r.report.find("could not be synced")) << r.report;
    EXPECT_EQ(kNewAlpha, dir.Read("ALPHA.FWX"));
  }
}

// Whatever can be known about EXTEN.FWX is checked before ALPHA.FWX is written, with the
// loader's alerts and errors.
TEST(DataSafetyScenarioTest, ABadExtensionFileStopsTheUpdateBeforeTheFirstWrite) {
  const std::string sorting = Sorting(true).Bytes();
  const Scenario cases[] = {
      {"a wrong signature",
       {{"setup.fwx", sorting},
        {"ALPHA.FWX", kOldAlpha},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP"}, "Not ours")},
        {"TM.USE", kLog}},
       "",
       {{kEndScreen, 6, "EXTEN.FWX is not compatible with version 3.01."}},
       {},
       "/U",
       1},
      {"more records than the capacity",
       {{"setup.fwx", CapacityTwo(true)},
        {"ALPHA.FWX", kOldAlpha},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP", "D.ZIP"})},
        {"TM.USE", kLog}},
       "1<look>x7",
       {{0, 6,
         "Your current data file capacity is 2 records.\n"
         "EXTEN.FWX contains more than that maximum."}}},
      {"a count beyond every number",
       {{"setup.fwx", sorting},
        {"ALPHA.FWX", kOldAlpha},
        {"EXTEN.FWX", Crlf({"FetchwrightCompendium v3.01", " 950101 ", " 0 ", "1e400", "A.ZIP"})},
        {"TM.USE", kLog}},
       "",
       {{kEndScreen, 3, "ERROR: And it's a fatal error!"}},
       {},
       "/U",
       1},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

}  // namespace
}  // namespace fwgt::testing
