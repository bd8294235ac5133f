// Main-menu choice 1 and /U run whole, in-process: the back-up before a write, questions
// under /U, the loader's alerts and a write that fails.

#include <gtest/gtest.h>

#include <algorithm>

#include "fields/field_reader.h"
#include "scenario_case.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

Setup WithBackup(const char* prompting) {
  auto s = Sorting(false);
  s.backup = "YES";
  s.prompting = prompting;
  return s;
}

TEST(UpdateScenarioTest, BackUp) {
  const std::string old_alpha = DataFileBytes(950101, 0, {"A.ZIP"});
  const std::string new_alpha = DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"});
  const std::string log = Log({Got("09:00:00", "03-14-95", "B.ZIP")});
  const Scenario cases[] = {
      {"Enter takes the default name",
       {{"setup.fwx", WithBackup("yes").Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "1<look><ret>x",
       {{0, 4,
         "Sorting 1 records on disk plus 1 new entry alphabetically..\n\n\n"
         "Enter back-up filename for ALPHA.FWX:\n"
         "(N)o back-up (Default = ALPHA.BAK)",
         7, 39}},
       {{"ALPHA.FWX", new_alpha}, {"ALPHA.BAK", old_alpha}}},
      {"n makes no copy",
       {{"setup.fwx", WithBackup("yes").Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "1n<ret>x",
       {},
       {{"ALPHA.FWX", new_alpha}}},
      {"a refused name is asked again by the error screen",
       {{"setup.fwx", WithBackup("yes").Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "1BAD*.BAK<ret><look>GOOD.BAK<ret>x",
       {{0, 3, "ERROR: Bad file name."}},
       {{"ALPHA.FWX", new_alpha}, {"GOOD.BAK", old_alpha}}},
      {"setting NO: no question and no copy",
       {{"setup.fwx", Sorting(false).Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "",
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", new_alpha}},
       "/U"},
      {"name mode no: /U needs no key",
       {{"setup.fwx", WithBackup("no").Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "",
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", new_alpha}, {"ALPHA.BAK", old_alpha}},
       "/U"},
      {"a second update in the same run makes no copy and asks nothing",
       {{"setup.fwx", WithBackup("yes").Bytes()},
        {"ALPHA.FWX", old_alpha},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP"),
                        Got("09:00:01", "03-14-95", "LONGFILENAME.ZIP")})}},
       "1<ret>MY.BAK<ret>x1c.zip<ret><look>x",
       {{0, 4,
         "Sorting 2 records on disk plus 1 new entry alphabetically..\n\n\n\n"
         "Data update completed.  Hit any key:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90001, {"A.ZIP", "B.ZIP", "C.ZIP"})},
        {"MY.BAK", old_alpha}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// A back-up never takes the name of one of the program's own files, however it is spelt: the
// name is refused as a bad one is, and asked again. Once a good name follows, the refused
// name's cause is gone and the rows below the copy's line are empty.
TEST(UpdateScenarioTest, ABackupIsNeverOneOfTheProgramsOwnFiles) {
  const std::string old_alpha = DataFileBytes(950101, 0, {"A.ZIP"});
  const std::string old_exten = DataFileBytes(950101, 0, {"A.ZIP"});
  const std::string log = Log({Got("09:00:00", "03-14-95", "B.ZIP")});
  fwgt::testing::Setup both = Sorting(true);
  both.backup = "YES";
  both.prompting = "yes";
  const std::string bad_name =
      "ERROR: Bad file name.\n\n\nEnter back-up filename:\n"
      "(N)o back-up (Default = <filename>.BAK)\n\n";
  Scenario lists{
      "each list's name given for the other's back-up",
      {{"setup.fwx", both.Bytes()},
       {"ALPHA.FWX", old_alpha},
       {"EXTEN.FWX", old_exten},
       {"TM.USE", log}},
      "1EXTEN.FWX<ret><look>GOOD.BAK<ret>./alpha.fwx<ret><look><ret><look>x",
      {{0, 3,
        bad_name + "EXTEN.FWX: that is EXTEN.FWX, a file the program keeps, not a back-up", 6,
        25},
       {1, 3,
        bad_name + "./alpha.fwx: that is ALPHA.FWX, a file the program keeps, not a back-up",
        6, 25},
       {2, 3,
        "ERROR: Bad file name.\n\n\nEnter back-up filename:\n"
        "(N)o back-up (Default = <filename>.BAK)\n        1 file(s) copied\n\n\n\n"
        "Data update completed.  Hit any key:"}},
      {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})},
       {"EXTEN.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})},
       {"GOOD.BAK", old_alpha},
       {"EXTEN.BAK", old_exten}}};
  CheckScenario(lists);

  fwgt::testing::Setup one = Sorting(false);
  one.backup = "YES";
  one.prompting = "yes";
  one.log_name = "DL.LOG";
  for (const char* own :
       {"DL.LOG", "dl.log", "setup.fwx", "SETUP.FWX", "temp.fwx", "curdir.fwx", ".fwgt.lock",
        "alphaprn.fwx", "EXTENPRN.BAK", "sub\\..\\ALPHA.FWX", "shortcut"}) {
    Scenario s{
        std::string("refused: ") + own,
        {{"setup.fwx", one.Bytes()}, {"ALPHA.FWX", old_alpha}, {"DL.LOG", log}, {"sub/.keep", ""}},
        std::string("1") + own + "<ret><look>n<ret>x",
        {{0, 3, "ERROR: Bad file name."}},
        {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})}}};
    s.prepare = [](RunHost& h) {
      std::filesystem::create_symlink("DL.LOG", h.dos.paths().current_dir() / "shortcut");
    };
    s.after["DL.LOG"] = log;
    s.after["shortcut"] = log;
    CheckScenario(s, FilesChecked::kOnlyNamed);
  }
}

TEST(UpdateScenarioTest, UnattendedQuestionWithoutInputChangesNothing) {
  const std::string log = Log({Got("09:00:00", "03-14-95", "LONGFILENAME.ZIP")});
  const Scenario cases[] = {
      {"name repair",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "",
       {},
       {},
       "/U",
       0,
       true},
      {"back-up name",
       {{"setup.fwx", WithBackup("yes").Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")})}},
       "",
       {},
       {},
       "/U",
       0,
       true},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// ALPHA.FWX is ahead of EXTEN.FWX, and the log line between them needs repair: only the
// extension pass asks about it, after the alphabetical pass took a name. The question comes
// before either list is written, so both stay as they were, and standard error says how to
// answer it. No back-up takes its name either: it would be ALPHA.FWX itself under a second
// name, since ALPHA.FWX was not replaced.
TEST(UpdateScenarioTest, AQuestionOfTheExtensionPassLeavesBothListsAsTheyWere) {
  fwgt::testing::Setup setup = Sorting(true);
  setup.backup = "YES";
  const std::string alpha = DataFileBytes(950314, 90000, {"A.ZIP"});
  Scenario s;
  s.title = "/U with no keys";
  s.before = {{"setup.fwx", setup.Bytes()},
              {"ALPHA.FWX", alpha},
              {"EXTEN.FWX", DataFileBytes(950314, 80000, {"A.ZIP"})},
              {"TM.USE", Log({Got("08:30:00", "03-14-95", "LONGFILENAME.ZIP"),
                              Got("09:30:00", "03-14-95", "B.ZIP")})}};
  s.after = {{"ALPHA.BAK", std::nullopt}};
  s.tail = "/U";
  s.input_runs_out = true;
  s.report = "run fwgt at a terminal and choose 1 to answer it";
  CheckScenario(s);
}

TEST(LoaderScenarioTest, SignatureAndCapacity) {
  const std::string log = Log({Got("09:00:00", "03-14-95", "B.ZIP")});
  const Scenario cases[] = {
      {"a capital-letter product name is not compatible",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {}, "FETCHWRIGHTCOMPENDIUM v3.01")},
        {"TM.USE", log}},
       "1<look><ret>",
       {{0, 6, "ALPHA.FWX is not compatible with version 3.01.\n\nHit <Enter>"}}},
      {"a line shorter than the product name is not compatible; /U ends",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {}, "Fetchwright")},
        {"TM.USE", log}},
       "",
       {{kEndScreen, 6, "ALPHA.FWX is not compatible with version 3.01.\n\n"}},
       {},
       "/U",
       1},
      {"another version is read, and written back as 3.01, records in their form",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", Crlf({"FetchwrightCompendium v2.00", " 950101 ", " 0 ", " 7 ", "A.ZIP",
                            "ABCDEFGHIJKLMNOP", "C,D"})},
        {"TM.USE", log}},
       "",
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "ABCDEFGHIJKL", "B.ZIP", "C", "D"})}},
       "/U"},
      {"a record that begins with a quote ends with its line, and a tab reads as a blank: "
       "every record after it is kept, in both files",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", Crlf({"FetchwrightCompendium v3.01", " 950101 ", " 0 ", " 5 ", "A.ZIP",
                            "\"B.ZIP", "C.ZIP", "D.ZIP\t", "E.ZIP"})},
        {"EXTEN.FWX", Crlf({"FetchwrightCompendium v3.01", " 950101 ", " 0 ", " 5 ", "A.ZIP",
                            "\"B.ZIP", "C.ZIP", "D.ZIP\t", "E.ZIP"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "F.ZIP")})}},
       "",
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX",
         DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP", "E.ZIP", "F.ZIP"})},
        {"EXTEN.FWX",
         DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP", "E.ZIP", "F.ZIP"})}},
       "/U"},
      {"exactly the capacity loads",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})},
        {"TM.USE", log}},
       "",
       {{kEndScreen, 7, ClosingResult(0)}},
       {},
       "/U"},
      {"one record more than the capacity stops the load",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP", "C.ZIP"})},
        {"TM.USE", log}},
       "1<look>x",
       {{0, 6,
         "Your current data file capacity is 2 records.\n"
         "ALPHA.FWX contains more than that maximum.\n\n"
         "Choose Configuration Setup from the Main Menu to increase the capacity.\n\n"
         "Hit any key to continue:"}}},
      {"one record more than the capacity ends a /U run after the text",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP", "C.ZIP"})},
        {"TM.USE", log}},
       "",
       {{kEndScreen, 6,
         "Your current data file capacity is 2 records.\n"
         "ALPHA.FWX contains more than that maximum.\n\n"
         "Choose Configuration Setup from the Main Menu to increase the capacity.\n\n\n"}},
       {},
       "/U",
       1},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// On a slow disk each read of a data file keeps the screen as it was drawn before it. The
// loads of choices 2, 4, 5 and 6 show "Working ... " before the first read, and at each
// later one the glyph a step-by-step indicator shows for the records begun by then.
TEST(LoaderScenarioTest, ASlowDiskShowsWorkingAndTheGlyphOfTheRecordsBegun) {
  const std::string alpha = DataFileBytes(950314, 134502, NumberedNames(1, 9999));
  // The records whose line begins before a byte offset, each line 14 bytes: those a read
  // there has begun.
  const long first_record = static_cast<long>(alpha.find("F1.ZIP"));
  auto begun_before = [&](long offset) {
    return std::clamp((offset - first_record + 13) / 14, 0L, 9999L);
  };
  auto glyph_after = [](long steps) {
    if (steps == 0) return ' ';
    const long step = (steps - 1) % 316 + 1;
    return step >= 238 ? '\\' : step >= 159 ? '-' : step >= 80 ? '/' : '|';
  };
  for (const char* keys : {"2", "4", "5", "6<ret>2<ret>"}) {
    SCOPED_TRACE(keys);
    TempDir dir;
    dir.Write("setup.fwx", Sorting(false).Bytes());
    dir.Write("ALPHA.FWX", alpha);
    std::vector<console::Screen> shown;
    RunWithSlowReads(dir.path(), keys, "ALPHA.FWX", shown);
    // A read for each buffer of the file, then the one that finds its end.
    ASSERT_EQ(alpha.size() / fields::FieldReader::kBufferSize + 2, shown.size());
    for (std::size_t k = 0; k < shown.size(); ++k) {
      SCOPED_TRACE(k);
      int row = 1;
      while (row <= console::Screen::kRows && !shown[k].RowText(row).starts_with("Working ...")) {
        ++row;
      }
      ASSERT_LE(row, console::Screen::kRows) << Rows(shown[k], 1, 25);
      EXPECT_EQ(glyph_after(begun_before(static_cast<long>(k * fields::FieldReader::kBufferSize))),
                shown[k].RowText(row)[12]);
    }
  }
}

// Every write of an update fails in turn: each data file is then either as it was or
// complete, and nothing else is left in the directory.
TEST(UpdateScenarioTest, AFailedWriteLeavesEachFileOldOrComplete) {
  const std::string old_alpha = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
  const std::string old_exten = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
  const std::string new_alpha = DataFileBytes(950314, 90001, {"A.ZIP", "B.ARC", "C.ZIP", "D.ZIP"});
  const std::string new_exten = DataFileBytes(950314, 90001, {"B.ARC", "A.ZIP", "C.ZIP", "D.ZIP"});
  const std::string log =
      Log({Got("09:00:00", "03-14-95", "D.ZIP"), Got("09:00:01", "03-14-95", "B.ARC")});
  bool completed = false;
  for (int n = 1; n < 100 && !completed; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    TempDir dir;
    dir.Write("setup.fwx", Sorting(true).Bytes());
    dir.Write("ALPHA.FWX", old_alpha);
    dir.Write("EXTEN.FWX", old_exten);
    dir.Write("TM.USE", log);
    RunResult r =
        RunProgramIn(dir.path(), "", "/U", [n](RunHost& h) { h.disk.FailWriteAt(n, ENOSPC); });
    completed = r.status == 0;
    if (!completed) {
      EXPECT_EQ("ERROR: Disk full.", Rows(r.final_screen, 3, 3));
    }
    const std::string alpha = dir.Read("ALPHA.FWX");
    const std::string exten = dir.Read("EXTEN.FWX");
    EXPECT_TRUE(alpha == old_alpha || alpha == new_alpha) << alpha;
    EXPECT_TRUE(exten == old_exten || exten == new_exten) << exten;
    // The alphabetical file is written first; the extension file never runs ahead of it.
    EXPECT_FALSE(exten == new_exten && alpha == old_alpha);
    if (completed) {
      EXPECT_EQ(new_exten, exten);
    }
    // The log's marks are written after both lists, never ahead of them.
    std::vector<std::string> names = dir.Names();
    if (std::erase(names, ".fwgt.marks") > 0) {
      EXPECT_EQ(new_alpha, alpha);
      EXPECT_EQ(new_exten, exten);
    }
    EXPECT_EQ(
        (std::vector<std::string>{".fwgt.lock", "ALPHA.FWX", "EXTEN.FWX", "TM.USE", "setup.fwx"}),
        names);
  }
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace fwgt::testing
