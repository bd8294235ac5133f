// Main-menu choice 1 and /U run whole, in-process: files before, keys, the rows on the
// screen at a key wait, and every file's bytes afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "scenario.h"

namespace fwgt::testing {
namespace {

constexpr int kFinal = 1000;  // the screen the run ended on, not one of its key waits

/// Rows expected on one screen: a key wait counted from 0 (negative from the last), or kFinal.
struct ScreenCheck {
  int wait;
  int first_row;
  std::string rows;    // joined with '\n', trailing blanks removed
  int cursor_row = 0;  // 0: not checked
  int cursor_column = 0;
};

struct Scenario {
  std::string title;
  std::map<std::string, std::string> before;
  std::string keys;
  std::string tail;
  std::vector<ScreenCheck> screens;
  std::map<std::string, std::optional<std::string>> after;  // changed files; nullopt: gone
  int status = 0;               // checked for runs that end the program (/U)
  bool input_runs_out = false;  // a /U run that stops at a question
};

const std::string kTitle = std::string(23, ' ') + "FetchwrightCompendium Data Update";

std::string Log(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

std::string Got(const char* time, const char* date, const char* name) {
  return LogLine(time, date, "Receive", name, "success");
}

std::string DuplicateLine(const std::string& name, long new_entries) {
  std::string line = name;
  line.resize(12, ' ');
  line += " is already recorded; duplicate has been removed.";
  line.resize(63, ' ');
  return line + "New entries: " + std::to_string(new_entries);
}

std::string ClosingResult(long count) {
  return std::string(13, ' ') +
         "Data update completed.  Download filenames retrieved: " + std::to_string(count);
}

void CheckScenario(const Scenario& s) {
  SCOPED_TRACE(s.title);
  TempDir dir;
  for (const auto& [name, bytes] : s.before) dir.Write(name, bytes);
  RunResult r = RunProgramIn(dir.path(), s.keys, s.tail);

  EXPECT_EQ(0u, r.keys_left);
  if (!s.tail.empty()) {
    EXPECT_EQ(s.input_runs_out, r.input_ran_out);
    if (!s.input_runs_out) {
      EXPECT_EQ(s.status, r.status);
    }
  }
  for (const ScreenCheck& c : s.screens) {
    const console::Screen* screen = &r.final_screen;
    if (c.wait != kFinal) {
      int i = c.wait < 0 ? static_cast<int>(r.waits.size()) + c.wait : c.wait;
      ASSERT_TRUE(i >= 0 && i < static_cast<int>(r.waits.size())) << "wait " << c.wait;
      screen = &r.waits[i];
    }
    int last = c.first_row + static_cast<int>(std::count(c.rows.begin(), c.rows.end(), '\n'));
    EXPECT_EQ(c.rows, Rows(*screen, c.first_row, last)) << "wait " << c.wait << ", whole screen:\n"
                                                        << screen->ToText();
    if (c.cursor_row != 0) {
      EXPECT_EQ(c.cursor_row, screen->CursorRow()) << "wait " << c.wait;
      EXPECT_EQ(c.cursor_column, screen->CursorColumn()) << "wait " << c.wait;
    }
  }

  std::map<std::string, std::string> expected = s.before;
  for (const auto& [name, bytes] : s.after) {
    if (bytes) {
      expected[name] = *bytes;
    } else {
      expected.erase(name);
    }
  }
  // No file appears or disappears beyond those named (a log may sit in a subdirectory).
  std::set<std::string> names;
  for (const auto& [name, bytes] : expected) names.insert(name.substr(0, name.find('/')));
  ASSERT_EQ(std::vector<std::string>(names.begin(), names.end()), dir.Names());
  for (const auto& [name, bytes] : expected) EXPECT_EQ(bytes, dir.Read(name)) << name;
}

Setup Sorting(bool enabled) {
  Setup s;
  s.sort = enabled ? "ENABLED" : "DISABLED";
  return s;
}

TEST(UpdateScenarioTest, LogEntriesAgainstTheLastEntry) {
  const Scenario cases[] = {
      {"only the line after the last entry's second counts",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP"})},
        {"TM.USE",
         Log({Got("13:45:02", "03-14-95", "OLD.ZIP"), Got("13:45:03", "03-14-95", "NEW.ZIP")})}},
       "1x",
       "",
       {{-2, 1,
         kTitle + "\n\nAnalyzing ALPHA.FWX and TM.USE\n"
                  "Sorting 1 records on disk plus 1 new entry alphabetically..\n\n\n\n"
                  "Data update completed.  Hit any key:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134503, {"A.ZIP", "NEW.ZIP"})}}},
      {"a year 2000 line is newer than a 1999 file, and a 1999 line older than a 2000 file",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(991231, 235959, {"A.ZIP"})},
        {"TM.USE",
         Log({Got("23:59:58", "12-31-99", "OLD.ZIP"), Got("00:00:01", "01-01-00", "Y2K.ZIP"),
              Got("23:59:59", "12-31-99", "LATE.ZIP")})}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(101, 1, {"A.ZIP", "Y2K.ZIP"})}}},
      {"nothing new ends an unattended run with count 0",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(101, 1, {"A.ZIP", "Y2K.ZIP"})},
        {"TM.USE",
         Log({Got("00:00:01", "01-01-00", "Y2K.ZIP"), Got("23:59:59", "12-31-99", "LATE.ZIP")})}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(0)}},
       {}},
      {"a comma makes two fields, each examined as a line",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {})},
        {"TM.USE", Log({"13:45:03 03-14-95  Receive X.ZIP Zmodem, 12345 cps  success",
                        "junk," + Got("13:45:04", "03-14-95", "C.ZIP")})}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134504, {"C.ZIP"})}}},
      {"an empty name, a lower-case name, a failed receive and a restricted name",
       {{"setup.fwx",
         [] {
           auto s = Sorting(false);
           s.restrictions = {"-QWK"};
           return s.Bytes();
         }()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", Log({Got("10:00:00", "03-14-95", ""), Got("10:00:01", "03-14-95", "game.zip"),
                        LogLine("10:00:02", "03-14-95", "Receive", "BAD.ZIP", "aborted"),
                        Got("10:00:03", "03-14-95", "MAIL.QWK")})}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 100001, {"GAME.ZIP"})}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

TEST(UpdateScenarioTest, MergeAndDuplicates) {
  const Scenario cases[] = {
      {"two new names into two records: two placing dots and one pass",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"})},
        {"TM.USE",
         Log({Got("09:00:00", "03-14-95", "Z.ZIP"), Got("09:30:15", "03-14-95", "B.ZIP")})}},
       "1x",
       "",
       {{-2, 4, "Sorting 2 records on disk plus 2 new entries alphabetically..."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 93015, {"A.ZIP", "B.ZIP", "C.ZIP", "Z.ZIP"})}}},
      {"two duplicates are reported D before B, counting down",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP", "D.ZIP"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP"), Got("09:00:01", "03-14-95", "D.ZIP"),
                        Got("09:00:02", "03-14-95", "E.ZIP")})}},
       "1x",
       "",
       {{-2, 3,
         "Analyzing ALPHA.FWX and TM.USE\n"
         "Sorting 3 records on disk plus 3 new entries alphabetically....\n\n" +
             DuplicateLine("D.ZIP", 2) + "\n" + DuplicateLine("B.ZIP", 1) +
             "\n\n\n\nData update completed.  Hit any key:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ZIP", "B.ZIP", "D.ZIP", "E.ZIP"})}}},
      {"an update whose only new name is a duplicate still writes the newer date",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "A.ZIP")})}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(0)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP"})}}},
      {"a name twice in the log is recorded once",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"Z.ZIP"})},
        {"TM.USE",
         Log({Got("09:00:00", "03-14-95", "A.ZIP"), Got("09:00:01", "03-14-95", "A.ZIP")})}},
       "1x",
       "",
       {{-2, 4,
         "Sorting 1 records on disk plus 2 new entries alphabetically...\n\n" +
             DuplicateLine("A.ZIP", 1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90001, {"A.ZIP", "Z.ZIP"})}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

TEST(UpdateScenarioTest, ExtensionPass) {
  const std::string log =
      Log({Got("09:00:00", "03-14-95", "B.ZIP"), Got("09:00:01", "03-14-95", "A.ARC"),
           Got("09:00:02", "03-14-95", "B.ZIP")});
  const Scenario cases[] = {
      {"a fresh EXTEN.FWX catches up while an up-to-date ALPHA.FWX is left alone",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1x",
       "",
       {{-2, 1,
         kTitle +
             "\n\nAnalyzing EXTEN.FWX and TM.USE\n"
             "Sorting 0 records on disk plus 3 new entries by extension.....\n\n" +
             DuplicateLine("B.ZIP", 2) + "\n\n\n\n\nData update completed.  Hit any key:"}},
       {{"EXTEN.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})}}},
      {"under /U the count is what the extension file received",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(2)}},
       {{"EXTEN.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})}}},
      {"both passes take names: the count is the alphabetical pass's less the extension "
       "merge's duplicates",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"README"})},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(2)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90002, {"README", "A.ARC", "B.ZIP"})}}},
      {"nothing new in either file ends in the report, with the restriction count",
       {{"setup.fwx",
         [] {
           auto s = Sorting(true);
           s.restrictions = {"-QWK", "-REP"};
           return s.Bytes();
         }()},
        {"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"TM.USE", log}},
       "1x",
       "",
       {{-2, 3,
         "Analyzing EXTEN.FWX and TM.USE\n\n"
         "No log entries in TM.USE\n"
         "indicate that any downloads have been made\n"
         "since FWGT's records were last updated.\n\n"
         "Or, no new downloads in TM.USE\n"
         "can get by the 2 restrictions specified in\n"
         "the Configuration Setup menu.\n\n"
         "Hit any key to continue:"}},
       {}},
      {"nothing new in either file ends a /U run with count 0",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(0)}},
       {}},
      {"a missing EXTEN.FWX stops the run before the log is read",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {})},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 3, "ERROR: File not found."}},
       {},
       1},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

TEST(UpdateScenarioTest, NameRepair) {
  const std::string log = Log({Got("09:00:00", "03-14-95", "LONGFILENAME.ZIP")});
  const std::string dialog =
      "Analyzing ALPHA.FWX and TM.USE ... |\n\n\n"
      "LONGFILENAME.ZIP is either illegal or too long to be a filename.\n\n"
      "Please rename it, or hit <Enter> to remove it:";
  const Scenario cases[] = {
      {"the dialog comes once in each pass, and each answer is kept",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1new.zip<ret>other.zip<ret>x",
       "",
       {{1, 3, dialog},
        {9, 3,
         "Analyzing EXTEN.FWX and TM.USE ... |\n\n\n"
         "LONGFILENAME.ZIP is either illegal or too long to be a filename."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"NEW.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90000, {"OTHER.ZIP"})}}},
      {"a long answer repeats the dialog; a bad one asks again; a trailing dot goes",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1ABCDEFGHIJ.ZIP<ret>a..b<ret>.x<ret>file.<ret>x",
       "",
       {{24, 8,
         "Please rename it, or hit <Enter> to remove it: ABCDEFGHIJ.ZIP\n\n\n"
         "ABCDEFGHIJ.ZIP is either illegal or too long to be a filename.\n\n"
         "Please rename it, or hit <Enter> to remove it: a..b\n"
         "That's not a filename.  Try again: .x\n"
         "That's not a filename.  Try again:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"FILE"})}}},
      {"Enter alone drops the name: nothing new",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1<ret>x",
       "",
       {{-2, 3, "Analyzing ALPHA.FWX and TM.USE\n\n\n\nData update completed.  Hit any key:"}},
       {}},
      {"a long log name puts the glyph on row 4",
       {{"setup.fwx",
         [] {
           auto s = Sorting(false);
           s.log_path = "LOGS_OF_THE_COMMUNICATIONS_PROGRAM_KEPT_HERE";
           return s.Bytes();
         }()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"LOGS_OF_THE_COMMUNICATIONS_PROGRAM_KEPT_HERE/TM.USE", log}},
       "1<ret>x",
       "",
       {{1, 3,
         "Analyzing ALPHA.FWX and LOGS_OF_THE_COMMUNICATIONS_PROGRAM_KEPT_HERE\\TM.USE ...\n"
         "|\n\n\nLONGFILENAME.ZIP is either illegal or too long to be a filename."}},
       {}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

std::string CapacityTwo(bool sort_enabled) {
  auto s = Sorting(sort_enabled);
  s.capacity = 2;
  return s.Bytes();
}

TEST(UpdateScenarioTest, CapacityWhileReadingTheLog) {
  const Scenario cases[] = {
      {"a name the merge would drop as a duplicate still takes a slot",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"})},
        {"TM.USE",
         Log({Got("09:00:00", "03-14-95", "A.ZIP"), Got("09:00:01", "03-14-95", "B.ZIP")})}},
       "1x",
       "",
       {{-2, 6,
         "The current data file capacity has been exceeded.\n\n"
         "Choose Configuration Setup from the Main Menu to allow for more records.\n\n"
         "Hit any key to continue:"}},
       {}},
      {"in the extension pass under /U: the alphabetical file stays written, the run ends",
       {{"setup.fwx", CapacityTwo(true)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"X", "Y"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")})}},
       "",
       "/U",
       {{kFinal, 6,
         "The current data file capacity has been exceeded.\n\n"
         "Choose Configuration Setup from the Main Menu to allow for more records.\n\n\n"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})}},
       1},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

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
       "1<ret>x",
       "",
       {{1, 4,
         "Sorting 1 records on disk plus 1 new entry alphabetically..\n\n\n"
         "Enter back-up filename for ALPHA.FWX:\n"
         "(N)o back-up (Default = ALPHA.BAK)",
         7, 39}},
       {{"ALPHA.FWX", new_alpha}, {"ALPHA.BAK", old_alpha}}},
      {"n makes no copy",
       {{"setup.fwx", WithBackup("yes").Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "1n<ret>x",
       "",
       {},
       {{"ALPHA.FWX", new_alpha}}},
      {"a refused name is asked again by the error screen",
       {{"setup.fwx", WithBackup("yes").Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "1BAD*.BAK<ret>GOOD.BAK<ret>x",
       "",
       {{10, 3, "ERROR: Bad file name."}},
       {{"ALPHA.FWX", new_alpha}, {"GOOD.BAK", old_alpha}}},
      {"setting NO: no question and no copy",
       {{"setup.fwx", Sorting(false).Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", new_alpha}}},
      {"name mode no: /U needs no key",
       {{"setup.fwx", WithBackup("no").Bytes()}, {"ALPHA.FWX", old_alpha}, {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", new_alpha}, {"ALPHA.BAK", old_alpha}}},
      {"a second update in the same run makes no copy and asks nothing",
       {{"setup.fwx", WithBackup("yes").Bytes()},
        {"ALPHA.FWX", old_alpha},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP"),
                        Got("09:00:01", "03-14-95", "LONGFILENAME.ZIP")})}},
       "1<ret>MY.BAK<ret>x1c.zip<ret>x",
       "",
       {{-2, 4,
         "Sorting 2 records on disk plus 1 new entry alphabetically..\n\n\n\n"
         "Data update completed.  Hit any key:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90001, {"A.ZIP", "B.ZIP", "C.ZIP"})},
        {"MY.BAK", old_alpha}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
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
       "/U",
       {},
       {},
       0,
       true},
      {"back-up name",
       {{"setup.fwx", WithBackup("yes").Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")})}},
       "",
       "/U",
       {},
       {},
       0,
       true},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

TEST(LoaderScenarioTest, SignatureAndCapacity) {
  const std::string log = Log({Got("09:00:00", "03-14-95", "B.ZIP")});
  const Scenario cases[] = {
      {"a capital-letter product name is not compatible",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {}, "FETCHWRIGHTCOMPENDIUM v3.01")},
        {"TM.USE", log}},
       "1<ret>",
       "",
       {{1, 6, "ALPHA.FWX is not compatible with version 3.01.\n\nHit <Enter>"}},
       {}},
      {"a line shorter than the product name is not compatible; /U ends",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {}, "Fetchwright")},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 6, "ALPHA.FWX is not compatible with version 3.01.\n\n"}},
       {},
       1},
      {"another version is read, and written back as 3.01, records in their form",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", Crlf({"FetchwrightCompendium v2.00", " 950101 ", " 0 ", " 7 ", "A.ZIP",
                            "ABCDEFGHIJKLMNOP", "C,D"})},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "ABCDEFGHIJKL", "B.ZIP", "C", "D"})}}},
      {"exactly the capacity loads",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 7, ClosingResult(0)}},
       {}},
      {"one record more than the capacity stops the load",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP", "C.ZIP"})},
        {"TM.USE", log}},
       "1x",
       "",
       {{-2, 6,
         "Your current data file capacity is 2 records.\n"
         "ALPHA.FWX contains more than that maximum.\n\n"
         "Choose Configuration Setup from the Main Menu to increase the capacity.\n\n"
         "Hit any key to continue:"}},
       {}},
      {"one record more than the capacity ends a /U run after the text",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP", "C.ZIP"})},
        {"TM.USE", log}},
       "",
       "/U",
       {{kFinal, 6,
         "Your current data file capacity is 2 records.\n"
         "ALPHA.FWX contains more than that maximum.\n\n"
         "Choose Configuration Setup from the Main Menu to increase the capacity.\n\n\n"}},
       {},
       1},
  };
  for (const Scenario& s : cases) CheckScenario(s);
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
    RunResult r = RunProgramIn(dir.path(), "", "/U", [n](dos::Dos& d) {
      d.write_faults().FailAt(n, dos::code::kDiskFull);
    });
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
    EXPECT_EQ((std::vector<std::string>{"ALPHA.FWX", "EXTEN.FWX", "TM.USE", "setup.fwx"}),
              dir.Names());
  }
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace fwgt::testing
