// The dialogs of the configuration screen run whole: usage log name and path, data file
// capacity, and the extension restrictions.

#include <gtest/gtest.h>

#include "config/config_file.h"
#include "dos/dos.h"
#include "screen_scenario.h"

namespace fwgt::testing {
namespace {

// Inside a test body gtest's own Setup hides the harness's.
using SetupFile = fwgt::testing::Setup;

// Stands on row 9 when the configuration screen is left with a change pending, so scenarios press
// <esc> and look for it to learn whether a dialog counted as a change.
const std::string kSaveQuestion = "Save new configuration? (Y/n)";
// Row 21 of the main menu. Finding it right after <esc> shows that the configuration screen closed
// without asking to save.
const std::string kMenuPromptRow = "                                 Enter choice:";

// Sets a path because a default SetupFile has an empty one, which the dialogs replace with the
// current directory. Fields not named here keep their defaults, and the expected screens rely on
// those too, such as TM.USE as the log name.
SetupFile Standard() {
  SetupFile s;
  s.log_path = "C:\\TM";
  s.capacity = 2000;
  return s;
}

// The change is applied to a fresh Standard(), so scenarios can't affect each other. The parameter
// is a plain function pointer, so a lambda passed here can't capture anything; Capacity and
// Restricted below exist for values that come in as arguments.
SetupFile With(void (*change)(SetupFile&)) {
  SetupFile s = Standard();
  change(s);
  return s;
}

// Used both as the setup.fwx a scenario starts from and, where the file must end up the same, as
// the bytes expected afterwards.
const std::string kSetup = Standard().Bytes();

// A header bar: the product from column 1, the title ending in column 80.
std::string Header(const std::string& title) {
  // The leading blank counts toward the width: the name takes 22 columns, which leaves 58 for the
  // title. A longer title would wrap the unsigned padding count below.
  const std::string name = " FetchwrightCompendium";
  // For "Data File Capacity Configuration " with its 33 characters the gap is 80 - 22 - 33 = 25
  // blanks.
  std::string row = name + std::string(80 - name.size() - title.size(), ' ') + title;
  // The titles end in a blank that fills column 80. It is cut here because the expected rows carry
  // no trailing blanks.
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// Covers the path from the two questions to the confirmation and back to the configuration screen.
// C at the confirmation starts the dialog over, and what it then shows as current depends on
// whether a change was already pending. That is why one key string begins 351: the 5 switches the
// display format first, so the typed NEW.LOG and D:\X survive, while 31 alone brings back OLD.LOG.
TEST(LogNameDialogTest, Scenarios) {
  const std::vector<ScreenScenario> scenarios = {
      {"Enter twice gives TM.USE in the default path, and accepting is a change",
       {{"setup.fwx", With([](SetupFile& s) { s.log_name = "OLD.LOG"; }).Bytes()}},
       "31<look><ret><look><ret><look><ret><look><esc><look>",
       {{0, 1, 7,
         Header("Usage Log Name and Path Configuration ") + "\n\n\n"
                                                            "Current usage log name: OLD.LOG\n"
                                                            "Default usage log name: TM.USE\n"
                                                            "\n"
                                                            "Enter name of Telemate usage log:"},
        {1, 4, 14,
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
        {2, 15, 21,
         "\n"
         "\n"
         "FetchwrightCompendium will use the following path and usage log name:\n"
         "\n"
         "C:\\TM\\TM.USE\n"
         "\n"
         "(C)hange or hit <Enter> to continue:"},
        {3, 6, 7,
         "1. Filename of Telemate Usage Log:    TM.USE\n"
         "   Directory path for TM.USE:         C:\\TM"},
        {4, 9, 9, kSaveQuestion}}},
      {"the same values accepted still count as a change",
       {{"setup.fwx", kSetup}},
       "31<ret><ret><ret><esc><look>",
       {{0, 9, 9, kSaveQuestion}}},
      {"names and paths are upper-cased",
       {{"setup.fwx", kSetup}},
       "31tm.use<ret>c:\\comm<ret><look><ret>7",
       {{0, 19, 19, "C:\\COMM\\TM.USE"}},
       {{"setup.fwx", With([](SetupFile& s) { s.log_path = "C:\\COMM"; }).Bytes()}}},
      {"a trailing backslash is kept",
       {{"setup.fwx", kSetup}},
       "31<ret>C:\\<ret><look>",
       {{0, 19, 19, "C:\\\\TM.USE"}}},
      {"an empty stored path falls back to the current directory",
       {{"setup.fwx", SetupFile{}.Bytes()}},
       "31<ret><ret><look>",
       {{0, 19, 19, "{DIR}\\TM.USE"}}},
      {"C before any other change reads the stored name and path again",
       {{"setup.fwx", With([](SetupFile& s) { s.log_name = "OLD.LOG"; }).Bytes()}},
       "31new.log<ret>d:\\x<ret>c<look>",
       {{0, 4, 4, "Current usage log name: OLD.LOG"}}},
      {"C after a change keeps what was typed",
       {{"setup.fwx", With([](SetupFile& s) { s.log_name = "OLD.LOG"; }).Bytes()}},
       "351new.log<ret>d:\\x<ret>c<look>new.log<ret><look>",
       {{0, 4, 4, "Current usage log name: NEW.LOG"},
        {1, 11, 11, "Current usage log path: D:\\X"}}},
  };
  for (const ScreenScenario& s : scenarios) RunScreenScenario(s);
}

// The name has 9 + 1 + 3 = 13 characters, one more than the longest 8.3 name. This test is written
// out by hand because it also checks the bell, which the scenario entries have no field for.
TEST(LogNameDialogTest, ANameOfThirteenCharactersIsRefusedWithTheBell) {
  TempDir dir;
  dir.Write("setup.fwx", kSetup);
  // SplitLooks takes the <look> marks out of the key string, so the program gets only real keys;
  // LookedAt then uses the marks to pick the matching screen from the run.
  const auto [keys, looks] = SplitLooks("31abcdefghi.klm<ret><look><ret><look>");
  const RunResult r = RunProgramIn(dir.path(), keys);
  const console::Screen& refused = LookedAt(r, looks, 0);
  // The refused name is shown as typed, in lower case, so the length check's message comes before
  // any upper-casing is visible.
  EXPECT_EQ(
      "Enter name of Telemate usage log: abcdefghi.klm\n"
      "\n"
      "\n"
      "abcdefghi.klm is not a valid filename.\n"
      "\n"
      "Hit <Enter> to continue:",
      Rows(refused, 7, 12));
  // The bell must ring exactly once for one refusal.
  EXPECT_EQ(1, refused.bell_count());
  // The dialog starts again, with the Enter prompt's answer as the current name.
  const console::Screen& again = LookedAt(r, looks, 1);
  // The Enter that dismissed the message is an empty answer, so nothing follows the label,
  // although setup.fwx still holds a name.
  EXPECT_EQ("Current usage log name:\nDefault usage log name: TM.USE", Rows(again, 4, 5));
  EXPECT_EQ("Enter name of Telemate usage log:", Rows(again, 7, 7));
  // Four line breaks mean five blank rows, which proves that the refusal message is gone from the
  // screen.
  EXPECT_EQ("\n\n\n\n", Rows(again, 8, 12));
}

// The program upper-cases the typed path, but the directory on disk is still called logs. On a
// host with case-sensitive names, the log can be opened only if the lookup in dos::Dos ignores
// case.
TEST(LogNameDialogTest, TheUpperCasedPathStillFindsALowerCaseDirectory) {
  TempDir dir;
  dir.Write("setup.fwx", kSetup);
  dir.Write("logs/tm.use", "a line\r\n");
  const std::string lower = (dir.path() / "logs").string();
  // The keys answer both questions, accept the result with Enter and save with 7, so the path
  // reaches setup.fwx and can be read back below.
  const RunResult r = RunProgramIn(dir.path(), "31tm.use<ret>" + lower + "<ret><ret>7");
  // Stops the test here if the program ended before using up its keys, since the saved file would
  // then say nothing about the dialog.
  ASSERT_TRUE(r.input_ran_out);

  // Reads the result through the program's own code, with a new Dos on the same directory, so
  // nothing carries over from the run except the file.
  dos::Dos dos(dir.path(), dos::DriveMap{});
  config::Config config;
  config::ReadConfig(dos, config);
  // The typed path contains "logs", so upper-casing must make it differ.
  EXPECT_NE(lower, config.log_path);
  EXPECT_EQ("TM.USE", config.log_name);
  // The file was written as logs/tm.use but is asked for in upper case, so reading its line proves
  // that both directory and file name were matched.
  dos::FieldReader log = dos.OpenInput(config::FullLogName(config));
  EXPECT_EQ("a line", log.ReadText());
}

// Fills rows 4 to 17 of the dialog. The 2000 in the first line is the capacity from Standard(), so
// the text fits only scenarios that start from kSetup.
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

// The value isn't checked, so a file can start with a capacity the dialog would cut, such as
// 12000.
SetupFile Capacity(long capacity) {
  SetupFile s = Standard();
  s.capacity = capacity;
  return s;
}

// Row 8 of the configuration screen, where the scenarios read back which capacity was taken.
std::string CapacityRow(const std::string& digits) {
  return "2. Maximum records for data files:    " + digits;
}

TEST(CapacityDialogTest, Scenarios) {
  // Both messages fill rows 20 to 22 and wait for a key, which the scenarios give as x.
  const std::string too_high = "The highest capacity allowed is 9999.\n\nHit any key:";
  const std::string too_low =
      "That value is too low.  Capacity will be set at 700.\n\nHit any key:";
  // In the keys, 3 and 2 open the dialog and the rest is the entry: 3210000 enters 10000, and
  // 322500.7 enters 2500.7. Entries are rounded down, not toward zero. 99 is raised to 700 while
  // 100 and 650 stay, so the lower cut is not at 700. Enter is no change for 2000, but for a
  // stored 12000 it is, because the value still passes through the upper limit and becomes 9999.
  const std::vector<ScreenScenario> scenarios = {
      {"the screen",
       {{"setup.fwx", kSetup}},
       "32",
       {{-1, 1, 17, Header("Data File Capacity Configuration ") + "\n\n\n" + kCapacityText}}},
      {"Enter keeps the capacity and is no change",
       {{"setup.fwx", kSetup}},
       "32<ret><look><esc><look>",
       {{0, 8, 8, CapacityRow("2000")}, {1, 21, 21, kMenuPromptRow}}},
      {"10000 is cut to 9999 with a message",
       {{"setup.fwx", kSetup}},
       "3210000<ret><look>x<look>7",
       {{0, 20, 22, too_high}, {1, 8, 8, CapacityRow("9999")}},
       {{"setup.fwx", Capacity(9999).Bytes()}}},
      {"9999 is stored without a message",
       {{"setup.fwx", kSetup}},
       "329999<ret><look>",
       {{0, 8, 8, CapacityRow("9999")}, {0, 20, 22, "\n\n"}}},
      {"99 is raised to 700 with a message",
       {{"setup.fwx", kSetup}},
       "3299<ret><look>x<look>",
       {{0, 20, 22, too_low}, {1, 8, 8, CapacityRow("700")}}},
      {"100 and 650 are stored as they are",
       {{"setup.fwx", kSetup}},
       "32100<ret><look>2650<ret><look>",
       {{0, 8, 8, CapacityRow("100")}, {1, 8, 8, CapacityRow("650")}}},
      {"fractions go down: 2500.7 is 2500",
       {{"setup.fwx", kSetup}},
       "322500.7<ret><look>",
       {{0, 8, 8, CapacityRow("2500")}}},
      {"fractions go down: -0.5 is -1, not 0, so it is too low",
       {{"setup.fwx", kSetup}},
       "32-0.5<ret><look>x<look>",
       {{0, 20, 20, "That value is too low.  Capacity will be set at 700."},
        {1, 8, 8, CapacityRow("700")}}},
      {"a negative entry is too low",
       {{"setup.fwx", kSetup}},
       "32-5<ret><look>",
       {{0, 20, 20, "That value is too low.  Capacity will be set at 700."}}},
      {"text that is not a number is asked again",
       {{"setup.fwx", kSetup}},
       "32abc<ret><look>",
       {{0, 17, 19,
         "Input new capacity or hit <Enter> for the current value: abc\n"
         "Redo from start\n"
         "Input new capacity or hit <Enter> for the current value:"}}},
      {"12000 from setup.fwx, then Enter, stores 9999 and is a change",
       {{"setup.fwx", Capacity(12000).Bytes()}},
       "32<look><ret><look>x<esc><look>",
       {{0, 4, 4, "Current maximum number of records for data files: 12000"},
        {1, 20, 20, "The highest capacity allowed is 9999."},
        {2, 9, 9, kSaveQuestion}}},
  };
  for (const ScreenScenario& s : scenarios) RunScreenScenario(s);
}

// Fills rows 3 to 10 and ends with a line break, so one more break leaves row 11 blank and the
// list starts on row 12.
const char* const kRestrictionText =
    "You can set extension restrictions in case there are any certain\n"
    "file extensions you don't want FetchwrightCompendium to register.\n"
    "For instance, you can stop filenames with the .QWK extension from\n"
    "being recorded by entering -QWK as a restriction, or you can ask\n"
    "FWGT to record only filenames with the .ZIP and .ARC extensions\n"
    "by entering +ZIP and +ARC as restrictions.  You may specify up to\n"
    "10 restrictions.  However, if you designate any + restrictions,\n"
    "you'll lose the need and the option for any - restrictions.\n";

// Takes any mix of signs, since the program must also cope with lists its own editor wouldn't
// build.
SetupFile Restricted(std::vector<std::string> restrictions) {
  SetupFile s = Standard();
  s.restrictions = std::move(restrictions);
  return s;
}

// A row of the restriction list: entries at columns 6 and 22.
std::string Pair(const std::string& odd, const std::string& even = "") {
  // The entry with its number may have at most 16 characters, or the padding count below would
  // wrap.
  std::string row = "     " + odd;
  // "1. -QWK" makes the row 12 characters long, so 9 blanks bring it to 21. Without a second entry
  // no padding is added, as it would be trailing blanks.
  if (!even.empty()) row += std::string(21 - row.size(), ' ') + even;
  return row;
}

// Shown once there is at least one restriction. The empty list skips this question and asks for
// restriction #1 directly.
const std::string kEditPrompt = "Input number to edit, or hit <Enter> to exit:";

// The list never keeps a gap: deleting number 2 of three moves -C up to 2, and the slot after the
// last entry shows as <empty>. A first plus entry drops the minus entries, so +ZIP typed at number
// 2 ends up as number 1. From then on a minus entry is refused without a message.
TEST(RestrictionsEditorTest, Scenarios) {
  // Ten is the maximum, so this list has no <empty> slot until one entry is deleted.
  const std::vector<std::string> ten = {"-A", "-B", "-C", "-D", "-E", "-F", "-G", "-H", "-I", "-J"};
  // After 36 the digits up to <ret> choose a slot: 3610<ret><ret> picks number 10, and the second
  // Enter, an empty new value, deletes it.
  const std::vector<ScreenScenario> scenarios = {
      {"the empty list",
       {{"setup.fwx", kSetup}},
       "36",
       {{-1, 1, 14,
         Header("View/Edit Extension Restrictions ") + "\n\n" + kRestrictionText +
             "\n"
             "There are currently no extension restrictions.\n"
             "\n"
             "Input restriction #1, or hit <Enter> to exit:"}}},
      {"-QWK on the empty list, then back to the configuration screen and a save",
       {{"setup.fwx", kSetup}},
       "36-qwk<ret><look><ret><look>7",
       {{0, 12, 15,
         "Your current extension restriction(s):\n" + Pair("1. -QWK", "2. <empty>") + "\n\n" +
             kEditPrompt},
        {1, 12, 12, "6. View/Edit Extension Restrictions:  One Restriction in Effect"}},
       {{"setup.fwx", Restricted({"-QWK"}).Bytes()}}},
      {"Enter on the empty list leaves without a change",
       {{"setup.fwx", kSetup}},
       "36<ret><esc><look>",
       {{0, 21, 21, kMenuPromptRow}},
       {{"setup.fwx", kSetup}}},
      {"an answer without a sign",
       {{"setup.fwx", kSetup}},
       "36qwk<ret><look>x<look>",
       {{0, 14, 17,
         "Input restriction #1, or hit <Enter> to exit: qwk\n"
         "\n"
         "Your restrictions must begin with either a plus sign or a minus sign.\n"
         "Hit any key to continue:"},
        {1, 12, 12, "There are currently no extension restrictions."}}},
      {"an illegal answer on the empty list",
       {{"setup.fwx", kSetup}},
       "36-q.k<ret><look>",
       {{0, 15, 16, "\nThat restriction is illegal.  Hit any key to continue:"}}},
      {"three restrictions and the empty slot in the grid",
       {{"setup.fwx", Restricted({"-A", "-B", "-C"}).Bytes()}},
       "36",
       {{-1, 12, 16,
         "Your current extension restriction(s):\n" + Pair("1. -A", "2. -B") + "\n" +
             Pair("3. -C", "4. <empty>") + "\n\n" + kEditPrompt}}},
      {"deleting number 2 of three",
       {{"setup.fwx", Restricted({"-A", "-B", "-C"}).Bytes()}},
       "362<ret><look><ret><look><ret>7",
       {{0, 16, 18,
         kEditPrompt + " 2\n\nInput new value for restriction #2, or hit <Enter> to delete it:"},
        {1, 13, 14, Pair("1. -A", "2. -C") + "\n" + Pair("3. <empty>")}},
       {{"setup.fwx", Restricted({"-A", "-C"}).Bytes()}}},
      {"an illegal answer when editing",
       {{"setup.fwx", Restricted({"-A"}).Bytes()}},
       "361<ret>-toolong<ret><look>",
       {{0, 18, 19, "\nThat restriction is illegal.  Hit any key to try again:"}}},
      {"-QWK refused silently in plus mode",
       {{"setup.fwx", Restricted({"+ZIP", "+ARC"}).Bytes()}},
       "363<ret>-qwk<ret><look><ret>7",
       {{0, 13, 14, Pair("1. +ZIP", "2. +ARC") + "\n" + Pair("3. <empty>")}},
       {{"setup.fwx", Restricted({"+ZIP", "+ARC"}).Bytes()}}},
      {"ten restrictions: no empty slot, 11 only redraws, 10 and Enter leaves nine",
       {{"setup.fwx", Restricted(ten).Bytes()}},
       "36<look>11<ret><look>10<ret><ret><look>",
       {{0, 13, 19,
         Pair("1. -A", "2. -B") + "\n" + Pair("3. -C", "4. -D") + "\n" + Pair("5. -E", "6. -F") +
             "\n" + Pair("7. -G", "8. -H") + "\n" + Pair("9. -I", "10. -J") + "\n\n" + kEditPrompt},
        {1, 13, 19,
         Pair("1. -A", "2. -B") + "\n" + Pair("3. -C", "4. -D") + "\n" + Pair("5. -E", "6. -F") +
             "\n" + Pair("7. -G", "8. -H") + "\n" + Pair("9. -I", "10. -J") + "\n\n" + kEditPrompt},
        {2, 17, 17, Pair("9. -I", "10. <empty>")}}},
      {"a plus restriction leaves the save prompt on the way out",
       {{"setup.fwx", Restricted({"-QWK", "-REP"}).Bytes()}},
       "362<ret>+zip<ret><look><ret><esc><look><ret>",
       {{0, 13, 13, Pair("1. +ZIP", "2. <empty>")}, {1, 9, 9, kSaveQuestion}},
       {{"setup.fwx", Restricted({"+ZIP"}).Bytes()}}},
  };
  for (const ScreenScenario& s : scenarios) RunScreenScenario(s);
}

}  // namespace
}  // namespace fwgt::testing
