#include "update/merge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/indicator.h"
#include "console/scripted_frontend.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "scenario.h"

namespace fwgt::update {
namespace {

using testing::DataFileBytes;
using testing::Rows;

// A manual entry's merge as manual entry hands it over: ALPHA.FWX loaded, the typed names
// behind its records, the cursor where the entry screens left it.
class ManualEntryMergeTest : public ::testing::Test {
 protected:
  // between runs after the load, as another copy of the program would while names are typed.
  void Merge(bool sort_enabled, const std::vector<std::string>& typed,
             const std::function<void()>& between = {}) {
    dos::Dos d(dir_.path(), dos::DriveMap{});
    d.set_lock_waits(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
    console::ScriptedFrontend frontend(console::ParseKeys("x"));
    console::Console con(frontend);
    Program p(con, d);
    p.config.capacity = 100;
    p.config.sort_by_extension = sort_enabled ? "ENABLED" : "DISABLED";
    p.config.backup = "NO";
    p.table.Create(p.config.capacity);
    console::Indicator indicator(con);
    datafile::BackupMarks backups;
    indicator.Start(datafile::LoadPlace(3));
    ASSERT_TRUE(datafile::LoadList(p, List::kAlphabetical, indicator));
    long count = p.table.count();
    for (const std::string& name : typed) p.table.Store(++count, name);
    p.table.set_count(count);
    con.Locate(10, 1);
    if (between) between();
    MergeManualEntry(p, indicator, backups, static_cast<long>(typed.size()));
    ASSERT_EQ(1u, frontend.waits().size());
    ending_ = frontend.waits()[0];
  }

  testing::TempDir dir_;
  console::Screen ending_;
};

// EXTEN.FWX may be behind ALPHA.FWX; taking ALPHA.FWX's date would make the next update skip
// the log entries in between for it.
TEST_F(ManualEntryMergeTest, BothFilesTakeTheNameAndKeepTheirOwnDateAndTime) {
  dir_.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"}));
  dir_.Write("EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  Merge(true, {"B.ZIP"});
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
    Merge(sort_enabled, {"A.ZIP"});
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
  Merge(true, {"B.ZIP"}, [this] {
    dir_.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "D.ZIP"}));
    dir_.Write("EXTEN.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "D.ZIP"}));
  });
  const std::string both = DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"});
  EXPECT_EQ(both, dir_.Read("ALPHA.FWX"));
  EXPECT_EQ(both, dir_.Read("EXTEN.FWX"));
  EXPECT_EQ("Sorting 3 records on disk plus 1 new entry alphabetically..", Rows(ending_, 10, 10));
}

// Another copy holds the data files: the entry is turned away with a message, and nothing is
// written or claimed.
TEST_F(ManualEntryMergeTest, AHeldLockTurnsTheMergeAway) {
  const std::string alpha = DataFileBytes(950101, 0, {"A.ZIP"});
  dir_.Write("ALPHA.FWX", alpha);
  dir_.Write("EXTEN.FWX", alpha);
  std::optional<dos::DataDirLock> other;
  Merge(true, {"B.ZIP"},
        [&] { other = dos::DataDirLock::Take(dir_.path(), std::chrono::milliseconds(0)); });
  ASSERT_TRUE(other);
  EXPECT_EQ("Another copy of FetchwrightCompendium is changing the data files.",
            Rows(ending_, 6, 6));
  EXPECT_EQ(std::string::npos, ending_.ToText().find("Manual entry completed."));
  EXPECT_EQ(alpha, dir_.Read("ALPHA.FWX"));
  EXPECT_EQ(alpha, dir_.Read("EXTEN.FWX"));
}

}  // namespace
}  // namespace fwgt::update
