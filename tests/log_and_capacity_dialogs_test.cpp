// Two dialogs of the configuration screen run whole: the usage log name and path, and the
// data file capacity.

#include <gtest/gtest.h>

#include "config/config_file.h"
#include "dos/dos.h"
#include "scenario_case.h"
#include "setup_fixtures.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

// Runs the program on scripted keystrokes and compares the screens it drew, and the files it left,
// with expected text. In the scripts 3 opens the configuration screen, where 1 opens the log
// dialog and 2 the capacity dialog. Cases that differ only in data sit in Scenario tables handed
// to CheckScenario. The refusal cases make the run themselves, because they also look at the bell
// count, and some at the cursor row or the keys left unread. The bytes held here serve both as the
// starting setup.fwx and, where a run must store nothing, as the expected one afterwards.
const std::string kSetup = Standard().Bytes();

TEST(LogNameDialogTest, Scenarios) {
  // Each row gives a title, the starting files, the keys, the looks and, in some rows, the files
  // expected afterwards. A look is the index of a <look> mark, counted from 0, then the first
  // screen row and the text from there down. Row 19 therefore holds the joined path: in the first
  // scenario the text starts at row 15 and C:\TM\TM.USE is its fifth line. In "351new.log" the 5
  // is the earlier change that makes C keep the typed values. Where two directories differ only in
  // case, LOWER.ZIP or UPPER.ZIP in the data files tells which log was read; 950314 and 90000 are
  // that entry's 03-14-95 and 09:00:00.
  const std::vector<Scenario> scenarios = {
      {"Enter twice gives TM.USE in the default path, and accepting is a change",
       {{"setup.fwx", With([](SetupFile& s) { s.log_name = "OLD.LOG"; }).Bytes()}},
       "31<look><ret><look><ret><look><ret><look><esc><look>",
       {{0, 1,
         Header("Usage Log Name and Path Configuration ") + "\n\n\n"
                                                            "Current usage log name: OLD.LOG\n"
                                                            "Default usage log name: TM.USE\n"
                                                            "\n"
                                                            "Enter name of Telemate usage log:"},
        {1, 4,
         "Current usage log name: TM.USE\n"
         "Default usage log name: TM.USE\n"
         "\n"
         "Enter name of Telemate usage log: TM.USE\n"
         "\n"
         "\n"
         "Current directory:      {dir}\n"
         "Current usage log path: C:\\TM\n"
         "Default usage log path: C:\\TM\n"
         "\n"
         "Enter path where TM.USE may be found:"},
        {2, 15,
         "\n"
         "\n"
         "FetchwrightCompendium will use the following path and usage log name:\n"
         "\n"
         "C:\\TM\\TM.USE\n"
         "\n"
         "(C)hange or hit <Enter> to continue:"},
        {3, 6,
         "1. Filename of Telemate Usage Log:    TM.USE\n"
         "   Directory path for TM.USE:         C:\\TM"},
        {4, 9, kSaveQuestion}}},
      {"the same values accepted still count as a change",
       {{"setup.fwx", kSetup}},
       "31<ret><ret><ret><esc><look>",
       {{0, 9, kSaveQuestion}}},
      {"names and paths are upper-cased",
       {{"setup.fwx", kSetup}},
       "31tm.use<ret>c:\\comm<ret><look><ret>7",
       {{0, 19, "C:\\COMM\\TM.USE"}},
       {{"setup.fwx", With([](SetupFile& s) { s.log_path = "C:\\COMM"; }).Bytes()}}},
      {"a trailing backslash is kept",
       {{"setup.fwx", kSetup}},
       "31<ret>C:\\<ret><look>",
       {{0, 19, "C:\\\\TM.USE"}}},
      {"an empty stored path falls back to the current directory, a host path kept as it is",
       {{"setup.fwx", SetupFile{}.Bytes()}},
       "31<ret><ret><look>",
       {{0, 19, "{dir}/TM.USE"}}},
      // On Linux case tells directories apart, so a host path is read as typed.
      {"a host path is kept as typed, and the update reads the log from that directory",
       {{"setup.fwx", kSetup},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"logs/TM.USE", Log({Got("09:00:00", "03-14-95", "LOWER.ZIP")})},
        {"LOGS/TM.USE", Log({Got("09:00:00", "03-14-95", "UPPER.ZIP")})}},
       "31<ret>{dir}/logs<ret><look><ret>71x",
       {{0, 11,
         "Current usage log path: C:\\TM\nDefault usage log path: C:\\TM\n\n"
         "Enter path where TM.USE may be found: {dir}/logs\n\n\n"
         "FetchwrightCompendium will use the following path and usage log name:\n\n"
         "{dir}/logs/TM.USE"}},
       {{"setup.fwx", With([](SetupFile& s) { s.log_path = "{dir}/logs"; }).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 90000, {"LOWER.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90000, {"LOWER.ZIP"})}}},
      {"a path from the home directory: ~ kept as typed, the case kept, the name joined with /",
       {{"setup.fwx", kSetup},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"telemate/TM.USE", Log({Got("09:00:00", "03-14-95", "HOME.ZIP")})},
        {"TELEMATE/TM.USE", Log({Got("09:00:00", "03-14-95", "UPPER.ZIP")})}},
       "31tm.use<ret>~/telemate<ret><look><ret>71x",
       {{0, 17,
         "FetchwrightCompendium will use the following path and usage log name:\n\n"
         "~/telemate/TM.USE"}},
       {{"setup.fwx", With([](SetupFile& s) { s.log_path = "~/telemate"; }).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 90000, {"HOME.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90000, {"HOME.ZIP"})}}},
      {"~ alone is the home directory; a relative Linux path keeps its case",
       {{"setup.fwx", kSetup}},
       "31<ret>~<ret><look>c<ret>logs/Tm<ret><look><ret>",
       {{0, 19, "~/TM.USE"}, {1, 19, "logs/Tm/TM.USE"}}},
      {"C before any other change reads the stored name and path again",
       {{"setup.fwx", With([](SetupFile& s) { s.log_name = "OLD.LOG"; }).Bytes()}},
       "31new.log<ret>d:\\x<ret>c<look>",
       {{0, 4, "Current usage log name: OLD.LOG"}}},
      {"C after a change keeps what was typed",
       {{"setup.fwx", With([](SetupFile& s) { s.log_name = "OLD.LOG"; }).Bytes()}},
       "351new.log<ret>d:\\x<ret>c<look>new.log<ret><look>",
       {{0, 4, "Current usage log name: NEW.LOG"}, {1, 11, "Current usage log path: D:\\X"}}},
  };
  // Taken by copy because the table is const and the next line sets a field.
  for (Scenario s : scenarios) {
    // Makes ~ mean the directory the scenario's files are written to, so ~/telemate finds the
    // telemate/TM.USE listed in the table.
    s.home_is_run_dir = true;
    // A scenario need list only the files it cares about: the host path case starts with two logs
    // and does not repeat them among its expected files.
    CheckScenario(s, FilesChecked::kOnlyNamed);
  }
}

TEST(LogNameDialogTest, ANameOfThirteenCharactersIsRefusedWithTheBell) {
  TempDir dir;
  dir.Write("setup.fwx", kSetup);
  // Nine characters, a dot and three more make thirteen, one over the twelve of a DOS 8.3 name.
  // The first look catches the refusal, the second the dialog after a bare Enter has answered it.
  const auto [keys, looks] = SplitLooks("31abcdefghi.klm<ret><look><ret><look>");
  const RunResult r = RunProgramIn(dir.path(), keys);
  const console::Screen& refused = LookedAt(r, looks, 0);
  EXPECT_EQ(
      "Enter name of Telemate usage log: abcdefghi.klm\n"
      "\n"
      "\n"
      "abcdefghi.klm is not a valid filename.\n"
      "\n"
      "Hit <Enter> to continue:",
      Rows(refused, 7, 12));
  // One ring for one refusal, counted up to the moment of the first look.
  EXPECT_EQ(1, refused.bell_count());
  // The dialog starts again, with the Enter prompt's answer as the current name.
  const console::Screen& again = LookedAt(r, looks, 1);
  // The bare Enter at the refusal leaves the current name empty; the default beside it is
  // untouched.
  EXPECT_EQ("Current usage log name:\nDefault usage log name: TM.USE", Rows(again, 4, 5));
  EXPECT_EQ("Enter name of Telemate usage log:", Rows(again, 7, 7));
  // Five blank rows joined by four newlines: the refusal that stood in rows 10 to 12 must be gone
  // when the dialog starts again.
  EXPECT_EQ("\n\n\n\n", Rows(again, 8, 12));
}

// setup.fwx stores the name and path as they stand: a comma typed inside quotes would end the
// setting early, so it is refused, saying why, and the dialog starts again; setup.fwx keeps
// what it held.
TEST(LogNameDialogTest, ACommaInTheNameOrPathIsRefusedWithTheReason) {
  TempDir dir;
  dir.Write("setup.fwx", kSetup);
  // The script is refused twice. KEPT.USE answers the first refusal, and Enter at the new name
  // question moves on to the path, where the second refusal comes. After d:\kept the dialog starts
  // from the name again, so one more Enter is needed before the fourth look can see the path
  // question. The closing n declines to save.
  const auto [keys, looks] = SplitLooks(
      "31\"A,B.USE\"<ret><look>KEPT.USE<ret><look><ret>\"c:\\a,b\"<ret><look>d:\\kept<ret>"
      "<ret><look><ret><ret><esc>n");
  const RunResult r = RunProgramIn(dir.path(), keys);
  // The refusal stands where a name too long has it, the cause below the prompt.
  const console::Screen& name = LookedAt(r, looks, 0);
  EXPECT_EQ(
      "Enter name of Telemate usage log: \"A,B.USE\"\n"
      "\n"
      "\n"
      "A,B.USE is not a valid filename.\n"
      "\n"
      "Hit <Enter> to continue:\n"
      "\n"
      "A comma, or a quote at the start, cannot be stored in SETUP.FWX.",
      Rows(name, 7, 14));
  // The reason is drawn at row 14, below the prompt, yet the cursor has to wait at the prompt on
  // row 12.
  EXPECT_EQ(12, name.CursorRow());
  EXPECT_EQ(1, name.bell_count());
  // And the answer at the prompt is the current name, as for a name too long.
  EXPECT_EQ("Current usage log name: KEPT.USE", Rows(LookedAt(r, looks, 1), 4, 4));
  const console::Screen& path = LookedAt(r, looks, 2);
  // The refused path is shown upper-cased, C:\A,B for c:\a,b, without its quotes, while the echo
  // of the question above keeps what was typed.
  EXPECT_EQ(
      "Enter path where TM.USE may be found: \"c:\\a,b\"\n"
      "\n"
      "\n"
      "C:\\A,B is not a valid path.\n"
      "\n"
      "Hit <Enter> to continue:\n"
      "\n"
      "A comma, or a quote at the start, cannot be stored in SETUP.FWX.",
      Rows(path, 14, 21));
  // The answer given at the refusal prompt becomes the current path as typed, without the
  // upper-casing a path gets at its own question.
  EXPECT_EQ("Current usage log path: d:\\kept", Rows(LookedAt(r, looks, 3), 11, 11));
  // Shows that the whole script was read; a dialog that took fewer prompts than expected would
  // leave keys over.
  EXPECT_EQ(0u, r.keys_left);
  EXPECT_EQ(kSetup, dir.Read("setup.fwx"));
}

// A name is a name: a "/" or "\" in it is refused, saying where a path goes, and the dialog
// starts again with the Enter prompt's answer as the current name.
TEST(LogNameDialogTest, APathInTheNameIsRefusedWithTheReason) {
  // The two names have eleven and nine characters, so length cannot be what refuses them. Each
  // pass has its own directory and setup.fwx.
  for (const char* typed : {"~/dl/TM.USE", "dl\\TM.USE"}) {
    SCOPED_TRACE(typed);
    TempDir dir;
    dir.Write("setup.fwx", kSetup);
    // The leading std::string is what makes the + compile, as two character pointers cannot be
    // added. After the refusal the bare Enters empty the current name, then take the default name
    // and the default path.
    const auto [keys, looks] =
        SplitLooks(std::string("31") + typed + "<ret><look><ret><look><ret><ret><look><esc>n");
    const RunResult r = RunProgramIn(dir.path(), keys);
    const console::Screen& name = LookedAt(r, looks, 0);
    EXPECT_EQ("Enter name of Telemate usage log: " + std::string(typed) +
                  "\n"
                  "\n"
                  "\n" +
                  typed +
                  " is not a valid filename.\n"
                  "\n"
                  "Hit <Enter> to continue:\n"
                  "\n"
                  "A name holds no \"/\" or \"\\\": a path goes in the path question.",
              Rows(name, 7, 14));
    EXPECT_EQ(1, name.bell_count());
    EXPECT_EQ("Current usage log name:", Rows(LookedAt(r, looks, 1), 4, 4));
    // The emptied current name does no harm: Enter at the name question takes the default, TM.USE,
    // not the current one.
    EXPECT_EQ("C:\\TM\\TM.USE", Rows(LookedAt(r, looks, 2), 19, 19));
    EXPECT_EQ(0u, r.keys_left);
    EXPECT_EQ(kSetup, dir.Read("setup.fwx"));
  }
}

// Fourteen rows, drawn from row 4, so the question stands on row 17, where the "Redo from start"
// case looks for it. The 2000 is the capacity in the standard setup, so this text fits only runs
// that start from kSetup.
const char* const kCapacityText =
    "Current maximum number of records for data files: 2000\n"
    "\n"
    "This feature was originally included because when FWGT\n"
    "was first written, its memory allocation could sometimes\n"
    "cause out-of-memory errors when the data file capacity\n"
    "was set too high.  Now FWGT has a much more efficient\n"
    "way of allocating memory for the filename variable array\n"
    "which virtually eliminates the possibility of running\n"
    "out of RAM.  The maximum capacity is 9999, but you still\n"
    "have the option of setting the capacity anywhere between\n"
    "700 and 9999.  FWGT will alert you if the capacity is\n"
    "too low.\n"
    "\n"
    "Input new capacity or hit <Enter> for the current value:";

// Applies no limits, so a setup.fwx can be made with a value the dialog would not store, such as
// 12000.
SetupFile Capacity(long capacity) {
  SetupFile s = Standard();
  s.capacity = capacity;
  return s;
}

// This row, the eighth of the configuration screen, shows the capacity in force after the dialog.
// The digits follow the label without padding, so 100 and 9999 start in the same column.
std::string CapacityRow(const std::string& digits) {
  return "2. Maximum records for data files:    " + digits;
}

TEST(CapacityDialogTest, Scenarios) {
  // Three rows from row 20: the message, a blank and the key prompt. The 9999 case expects the
  // same three rows blank, which proves that no message came.
  const std::string too_high = "The highest capacity allowed is 9999.\n\nHit any key:";
  const std::string too_low =
      "That value is too low.  Capacity will be set at 700.\n\nHit any key:";
  // Digits after 32 are the entry: "3210000" is 10000 and "3299" is 99. In the second half of
  // "32100<ret><look>2650" the 2 opens the dialog again for 650. Entries are rounded down before
  // the limits apply. 99 becomes 700 while 100 stays, so 700 is the value a low entry is raised
  // to, not the point where raising begins. Enter goes through the upper limit as well: a stored
  // 12000 becomes 9999 and brings the save question, while 2000 stays and Esc leads straight to
  // the menu prompt.
  const std::vector<Scenario> scenarios = {
      {"the screen",
       {{"setup.fwx", kSetup}},
       "32",
       {{kLastWait, 1, Header("Data File Capacity Configuration ") + "\n\n\n" + kCapacityText}}},
      {"Enter keeps the capacity and is no change",
       {{"setup.fwx", kSetup}},
       "32<ret><look><esc><look>",
       {{0, 8, CapacityRow("2000")}, {1, 21, kMenuPromptRow}}},
      {"10000 is cut to 9999 with a message",
       {{"setup.fwx", kSetup}},
       "3210000<ret><look>x<look>7",
       {{0, 20, too_high}, {1, 8, CapacityRow("9999")}},
       {{"setup.fwx", Capacity(9999).Bytes()}}},
      {"9999 is stored without a message",
       {{"setup.fwx", kSetup}},
       "329999<ret><look>",
       {{0, 8, CapacityRow("9999")}, {0, 20, "\n\n"}}},
      {"99 is raised to 700 with a message",
       {{"setup.fwx", kSetup}},
       "3299<ret><look>x<look>",
       {{0, 20, too_low}, {1, 8, CapacityRow("700")}}},
      {"100 and 650 are stored as they are",
       {{"setup.fwx", kSetup}},
       "32100<ret><look>2650<ret><look>",
       {{0, 8, CapacityRow("100")}, {1, 8, CapacityRow("650")}}},
      {"fractions go down: 2500.7 is 2500",
       {{"setup.fwx", kSetup}},
       "322500.7<ret><look>",
       {{0, 8, CapacityRow("2500")}}},
      {"fractions go down: -0.5 is -1, not 0, so it is too low",
       {{"setup.fwx", kSetup}},
       "32-0.5<ret><look>x<look>",
       {{0, 20, "That value is too low.  Capacity will be set at 700."},
        {1, 8, CapacityRow("700")}}},
      {"a negative entry is too low",
       {{"setup.fwx", kSetup}},
       "32-5<ret><look>",
       {{0, 20, "That value is too low.  Capacity will be set at 700."}}},
      {"text that is not a number is asked again",
       {{"setup.fwx", kSetup}},
       "32abc<ret><look>",
       {{0, 17,
         "Input new capacity or hit <Enter> for the current value: abc\n"
         "Redo from start\n"
         "Input new capacity or hit <Enter> for the current value:"}}},
      {"12000 from setup.fwx, then Enter, stores 9999 and is a change",
       {{"setup.fwx", Capacity(12000).Bytes()}},
       "32<look><ret><look>x<esc><look>",
       {{0, 4, "Current maximum number of records for data files: 12000"},
        {1, 20, "The highest capacity allowed is 9999."},
        {2, 9, kSaveQuestion}}},
  };
  // No copy is needed here, unlike the log name table, since these cases use no home directory.
  for (const Scenario& s : scenarios) CheckScenario(s, FilesChecked::kOnlyNamed);
}

}  // namespace
}  // namespace fwgt::testing
