#include "manual/manual_merge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/indicator.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "faulty_file_system.h"
#include "other_copy.h"
#include "run/constants.h"
#include "scenario.h"
#include "scripted_frontend.h"

namespace fwgt::manual {
namespace {

using testing::DataFileBytes;
using testing::Rows;

// A manual entry's merge as manual entry hands it over: ALPHA.FWX loaded, the typed names
// behind its records, the cursor where the entry screens left it.
class ManualEntryMergeTest : public ::testing::Test {
 protected:
  // between runs after the load, as another copy of the program would while names are typed;
  // key_wait says what each wait for a key that the user may cut short finds.
  bool Merge(bool sort_enabled, const std::vector<std::string>& typed,
             const std::function<void()>& between = {},
             std::function<console::KeyWait(const console::Screen&)> key_wait = {}) {
    testing::FaultyFileSystem disk;
    disk.SkipLockWaits();
    dos::Dos d(disk, dir_.path(), dos::DriveMap{});
    testing::ScriptedFrontend frontend(console::ParseKeys("x"));
    if (key_wait) frontend.set_key_wait(std::move(key_wait));
    console::Console con(frontend);
    Program p(con, d);
    p.config.capacity = 100;
    p.config.sort_by_extension = sort_enabled ? "ENABLED" : "DISABLED";
    p.config.backup = "NO";
    console::Indicator indicator(con);
    datafile::BackupMarks backups;
    indicator.Start(datafile::LoadPlace(3));
    FilenameTable table;
    EXPECT_TRUE(datafile::LoadList(p, List::kAlphabetical, indicator, table));
    long count = table.count();
    for (const std::string& name : typed) table.Store(++count, name);
    table.set_count(count);
    const FilenameTable before = table;
    con.Locate(10, 1);
    if (between) between();
    const bool merged =
        MergeManualEntry(p, indicator, backups, table, static_cast<long>(typed.size()));
    EXPECT_EQ(1u, frontend.waits().size());
    if (!frontend.waits().empty()) ending_ = frontend.waits()[0];
    key_waits_ = frontend.key_waits();
    // Names not merged go back to the review where they were.
    if (!merged) {
      EXPECT_EQ(before.count(), table.count());
      for (long k = 1; k <= before.count(); ++k) EXPECT_EQ(before[k], table[k]) << k;
    }
    return merged;
  }

  testing::TempDir dir_;
  console::Screen ending_;
  std::vector<console::Screen> key_waits_;
};

// EXTEN.FWX may be behind ALPHA.FWX; taking ALPHA.FWX's date would make the next update skip
// the log entries in between for it.
TEST_F(ManualEntryMergeTest, BothFilesTakeTheNameAndKeepTheirOwnDateAndTime) {
  dir_.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"}));
  dir_.Write("EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  EXPECT_TRUE(Merge(true, {"B.ZIP"}));
  EXPECT_EQ(
      "Sorting 2 records on disk plus 1 new entry alphabetically..\n\n\n"
      "Reading EXTEN.FWX\n"
      "Sorting 2 records on disk plus 1 new entry by extension..\n\n\n\n"
      "Manual entry completed.  Hit any key:",
      Rows(ending_, 10, 18));
  EXPECT_EQ(DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP"}), dir_.Read("ALPHA.FWX"));
  EXPECT_EQ(DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP", "C.ZIP"}), dir_.Read("EXTEN.FWX"));
  EXPECT_EQ((std::vector<std::string>{".fwgt.lock", "ALPHA.FWX", "EXTEN.FWX"}), dir_.Names());
}

TEST_F(ManualEntryMergeTest, NamesAllRecordedAlreadyWriteNothing) {
  const std::string alpha = DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"});
  const std::string exten = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
  for (bool sort_enabled : {false, true}) {
    SCOPED_TRACE(sort_enabled ? "ENABLED" : "DISABLED");
    dir_.Write("ALPHA.FWX", alpha);
    dir_.Write("EXTEN.FWX", exten);
    EXPECT_TRUE(Merge(sort_enabled, {"A.ZIP"}));
    std::string duplicate = "A.ZIP        is already recorded; duplicate has been removed.";
    duplicate.resize(63, ' ');
    EXPECT_EQ(duplicate + "New entries: 0\n\n\n\nNo new filenames were encountered.  Hit any key:",
              Rows(ending_, ending_.CursorRow() - 4, ending_.CursorRow()));
    EXPECT_EQ(alpha, dir_.Read("ALPHA.FWX"));
    EXPECT_EQ(exten, dir_.Read("EXTEN.FWX"));
    EXPECT_EQ((std::vector<std::string>{".fwgt.lock", "ALPHA.FWX", "EXTEN.FWX"}), dir_.Names());
  }
}

// An update by another copy while the names were typed: the merge goes into the files as they
// are now, so neither copy's names are lost and the last entry stays the update's.
TEST_F(ManualEntryMergeTest, AListChangedSinceItWasShownIsReadAfresh) {
  dir_.Write("ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  dir_.Write("EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  EXPECT_TRUE(Merge(true, {"B.ZIP"}, [this] {
    dir_.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "D.ZIP"}));
    dir_.Write("EXTEN.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "D.ZIP"}));
  }));
  const std::string both = DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"});
  EXPECT_EQ(both, dir_.Read("ALPHA.FWX"));
  EXPECT_EQ(both, dir_.Read("EXTEN.FWX"));
  EXPECT_EQ("Sorting 3 records on disk plus 1 new entry alphabetically..", Rows(ending_, 10, 10));
}

// Another copy holds the data files: the entry says so at once and waits while the user lets
// it. Once the other copy lets go the names are merged; a key, or the short wait where nobody
// can be asked, gives up with nothing written and the names back for the review.
TEST_F(ManualEntryMergeTest, AHeldLockIsWaitedForAndGivingUpKeepsTheNames) {
  const std::string alpha = DataFileBytes(950101, 0, {"A.ZIP"});
  const std::string merged = DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP"});
  struct Case {
    const char* title;
    console::KeyWait found;
    bool other_lets_go;
  } cases[] = {
      {"the other copy lets go: merged", console::KeyWait::kNoKeyYet, true},
      {"a key gives up", console::KeyWait::kKey, false},
      {"nobody can be asked: the short wait, then the alert", console::KeyWait::kUnasked, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    dir_.Write("ALPHA.FWX", alpha);
    dir_.Write("EXTEN.FWX", alpha);
    std::optional<files::DataDirLock> other;
    const bool done = Merge(
        true, {"B.ZIP"}, [&] { other = testing::LockAsAnotherCopy(dir_.path()); },
        [&](const console::Screen&) {
          if (c.other_lets_go) other.reset();
          return c.found;
        });
    EXPECT_EQ(c.other_lets_go, done);
    ASSERT_EQ(1u, key_waits_.size());
    EXPECT_EQ(
        "Waiting for another copy of FetchwrightCompendium to let go of the data files.\n"
        "Nothing has been changed yet.  Hit any key to stop waiting:",
        Rows(key_waits_[0], 11, 12));
    // The key that gives up is read on the waiting screen; after the wait it is gone.
    const std::string ending = ending_.ToText();
    EXPECT_EQ(c.found == console::KeyWait::kKey,
              ending.find("Waiting for another copy") != std::string::npos)
        << ending;
    EXPECT_EQ(c.found == console::KeyWait::kUnasked,
              ending.find("Another copy of FetchwrightCompendium is changing the data files.") !=
                  std::string::npos)
        << ending;
    EXPECT_EQ(c.other_lets_go, ending.find("Manual entry completed.") != std::string::npos);
    EXPECT_EQ(c.other_lets_go ? merged : alpha, dir_.Read("ALPHA.FWX"));
    EXPECT_EQ(c.other_lets_go ? merged : alpha, dir_.Read("EXTEN.FWX"));
  }
}

// Capacity 100, 95 records and five names typed; another copy adds records meanwhile. The
// file is tested against the capacity on its own, then with the names: names that no longer
// fit are said so in plain words and kept; a file over the capacity gives the load's alert.
TEST_F(ManualEntryMergeTest, AListThatGrewIsTestedAsALoadThenForRoom) {
  std::vector<std::string> records;
  for (int i = 1; i <= 95; ++i) records.push_back("OLD" + std::to_string(i) + ".ZIP");
  const std::vector<std::string> typed = {"T1.ZIP", "T2.ZIP", "T3.ZIP", "T4.ZIP", "T5.ZIP"};
  struct Case {
    int added;
    const char* alert;  // rows 6 and 7, empty: merged
  } cases[] = {
      {0, ""},
      {2,
       "ALPHA.FWX now holds 97 records; the capacity is 100 records.\n"
       "There is room for only 3 of the 5 new names, so nothing has been changed."},
      {5,
       "ALPHA.FWX now holds 100 records; the capacity is 100 records.\n"
       "There is room for only 0 of the 5 new names, so nothing has been changed."},
      {6,
       "Your current data file capacity is 100 records.\n"
       "ALPHA.FWX contains more than that maximum."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.added);
    dir_.Write("ALPHA.FWX", DataFileBytes(950101, 0, records));
    std::vector<std::string> grown = records;
    for (int i = 1; i <= c.added; ++i) grown.push_back("NEW" + std::to_string(i) + ".ZIP");
    const std::string now = DataFileBytes(950101, 0, grown);
    const bool merged = Merge(false, typed, [&] { dir_.Write("ALPHA.FWX", now); });
    EXPECT_EQ(c.alert[0] == '\0', merged);
    if (merged) {
      EXPECT_NE(now, dir_.Read("ALPHA.FWX"));
    } else {
      EXPECT_EQ(c.alert, Rows(ending_, 6, 7));
      EXPECT_EQ(now, dir_.Read("ALPHA.FWX"));
    }
  }
}

}  // namespace
}  // namespace fwgt::manual
