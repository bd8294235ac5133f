// Main-menu choice 3 run whole: the configuration screen, its switches and save prompt, and
// the usage log, capacity and restriction dialogs it opens.

#include <gtest/gtest.h>

#include "scenario_case.h"
#include "setup_fixtures.h"

namespace fwgt::testing {
namespace {

// In a scenario that ends without saving, finding these bytes again proves that the file was left
// alone.
const std::string kSetup = Standard().Bytes();

// Gives rows 1 to 16 as they look for kSetup. Only the back-up row (10) and the format row (11)
// can be varied; scenarios that change other settings check a single row with Item instead.
std::string ConfigScreen(const std::string& backup_row = "NO",
                         const std::string& format_row = "Standard") {
  // Text settings start in column 39. The capacity starts in column 38 with a blank in front, so
  // its digits line up with them.
  return std::string(21, ' ') + " FetchwrightCompendium Configuration\n\n\n" +
         Item("-CHOICES-", "-CURRENT SETTINGS-") + "\n\n" +
         Item("1. Filename of Telemate Usage Log: ", "TM.USE") + "\n" +
         Item("   Directory path for TM.USE:", "C:\\TM") + "\n" +
         Item("2. Maximum records for data files:", " 2000", 38) + "\n" +
         Item("3. Sort-by-file-extension feature: ", "ENABLED") + "\n" +
         Item("4. Back-up old data before update: ", backup_row) + "\n" +
         Item("5. Format for Displaying Filenames:", format_row) + "\n" +
         Item("6. View/Edit Extension Restrictions:", "No Restrictions in Effect") + "\n" +
         "7. Save Configuration\n\n\n" + "Input choice or hit any other key for Main Menu:";
}

// Four rows that start at row 6 of the alert screen, which puts the question on row 9.
const std::string kSavePrompt =
    "Any changes made to the configuration will not\n"
    "become effective unless you save them to disk.\n"
    "\n" +
    kSaveQuestion;

// Checks what the row texts alone can't show: colours, the cursor, and that opening the screen
// writes no curdir.fwx.
TEST(SetupScreenTest, RowsColoursAndCursor) {
  TempDir dir;
  dir.Write("setup.fwx", kSetup);
  const RunResult r = RunProgramIn(dir.path(), "3");
  // The last wait is the configuration screen, since the keys stop right after it opens.
  const console::Screen& s = r.waits.back();
  EXPECT_EQ(ConfigScreen(), Rows(s, 1, 16));
  // The bar must be coloured across all 80 columns, including the blanks around the title.
  EXPECT_EQ(std::string(80, 'g'), s.RowColors(1));
  // The two headings are 9 and 18 characters long, and the second starts in column 39: 9 + 29 + 18
  // + 24 = 80.
  EXPECT_EQ(
      std::string(9, 'w') + std::string(29, '.') + std::string(18, 'w') + std::string(24, '.'),
      s.RowColors(4));
  EXPECT_EQ(16, s.CursorRow());
  // The prompt has 48 characters and a blank follows it, so the cursor waits in column 50.
  EXPECT_EQ(50, s.CursorColumn());
  EXPECT_FALSE(dir.Exists("curdir.fwx"));
}

// A switch marks the configuration as changed when its key is pressed, without comparing values,
// so pressing 3 twice restores the setting and still brings the save prompt. 7 writes the file at
// once, even with no change pending.
TEST(SetupScreenTest, KeysSwitchesAndLeaving) {
  // The first 3 is the main-menu choice and later digits belong to the configuration screen: 337
  // opens it, switches the sort and saves. A look here gives only its first row. The stored format
  // 5 is shown as Standard, and the next press of 5 goes on to 1 from there.
  const std::vector<Scenario> scenarios = {
      {"Enter right away leaves without a prompt",
       {{"setup.fwx", kSetup}},
       "3<ret><look>",
       {{0, 21, kMenuPromptRow}},
       {{"setup.fwx", kSetup}}},
      {"Escape, 0 and a letter leave too",
       {{"setup.fwx", kSetup}},
       "3<esc><look>30<look>3q<look>",
       {{0, 21, kMenuPromptRow}, {1, 21, kMenuPromptRow}, {2, 21, kMenuPromptRow}},
       {{"setup.fwx", kSetup}}},
      {"3 twice puts the setting back but the save prompt comes all the same",
       {{"setup.fwx", kSetup}},
       "333<esc><look>x<look>",
       {{0, 1, std::string(26, ' ') + "FetchwrightCompendium Alert"},
        {0, 2, "\n\n\n\n" + kSavePrompt},
        {1, 21, kMenuPromptRow}},
       {{"setup.fwx", kSetup}}},
      {"3 once shows DISABLED",
       {{"setup.fwx", kSetup}},
       "33<look>",
       {{0, 9, Item("3. Sort-by-file-extension feature: ", "DISABLED")}}},
      {"N at the save prompt loses the change",
       {{"setup.fwx", kSetup}},
       "35<esc>n<look>",
       {{0, 21, kMenuPromptRow}},
       {{"setup.fwx", kSetup}}},
      {"Enter at the save prompt saves and returns",
       {{"setup.fwx", kSetup}},
       "35<esc><ret><look>",
       {{0, 21, kMenuPromptRow}},
       {{"setup.fwx", With([](SetupFile& s) { s.display_format = 1; }).Bytes()}}},
      {"7 saves at once",
       {{"setup.fwx", kSetup}},
       "337<look>",
       {{0, 21, kMenuPromptRow}},
       {{"setup.fwx", With([](SetupFile& s) { s.sort = "DISABLED"; }).Bytes()}}},
      {"a display format of 5 shows Standard and becomes 1",
       {{"setup.fwx", With([](SetupFile& s) { s.display_format = 5; }).Bytes()}},
       "3<look>5<look>7",
       {{0, 11, Item("5. Format for Displaying Filenames:", "Standard")},
        {1, 11, Item("5. Format for Displaying Filenames:", "12-Column Format")}},
       {{"setup.fwx", With([](SetupFile& s) { s.display_format = 1; }).Bytes()}}},
      {"turning the back-up on asks for the name",
       {{"setup.fwx", kSetup}},
       "34<look>y<look>",
       {{0, 16,
         "Input choice or hit any other key for Main Menu: 4\n\n"
         "Always use <filename>.BAK to back-up ALPHA.FWX and EXTEN.FWX? (Y/n)"},
        {1, 1, ConfigScreen("YES  (Back-up file: <filename>.BAK)")}}},
      {"Enter to the back-up question uses the default name",
       {{"setup.fwx", With([](SetupFile& s) { s.prompting = "yes"; }).Bytes()}},
       "34<ret>7",
       {},
       {{"setup.fwx", With([](SetupFile& s) { s.backup = "YES"; }).Bytes()}}},
      {"N to the back-up question asks at each update",
       {{"setup.fwx", kSetup}},
       "34n<look>7",
       {{0, 10,
         Item("4. Back-up old data before update: ", "YES  (Back-up file: input at event)")}},
       {{"setup.fwx", With([](SetupFile& s) {
                        // Two fields hold the back-up choice: with backup on, prompting decides
                        // between asking at each update and the default name. The files are
                        // compared as bytes, so YES and yes must keep their case.
                        s.backup = "YES";
                        s.prompting = "yes";
                      }).Bytes()}}},
      {"turning the back-up off asks nothing",
       {{"setup.fwx", With([](SetupFile& s) { s.backup = "YES"; }).Bytes()}},
       "34<look>",
       {{0, 1, ConfigScreen()}}},
      {"a restriction count of 3",
       {{"setup.fwx", With([](SetupFile& s) {
                        // All signs agree, so the whole list counts. A mixed list would show as no
                        // restrictions.
                        s.restrictions = {"-A", "-B", "-C"};
                      }).Bytes()}},
       "3",
       {{kLastWait, 12,
         Item("6. View/Edit Extension Restrictions:", " 3 Restrictions in Effect", 38)}}},
      {"mixed signs show no restriction, and a save drops them",
       {{"setup.fwx", With([](SetupFile& s) {
                        // The mixed list is dropped when read, so saving without touching anything
                        // writes the same bytes as a file with no restrictions.
                        s.restrictions = {"+ZIP", "+ARC", "-QWK"};
                      }).Bytes()}},
       "3<look>7",
       {{0, 12, Item("6. View/Edit Extension Restrictions:", "No Restrictions in Effect")}},
       {{"setup.fwx", kSetup}}},
      {"an empty path shows the current directory and is no change of its own",
       {{"setup.fwx", SetupFile{}.Bytes()}},
       "3<look><esc><look>",
       {{0, 7, Item("   Directory path for TM.USE:", "{dir}")}, {1, 21, kMenuPromptRow}},
       {{"setup.fwx", SetupFile{}.Bytes()}}},
      {"a change not saved is gone at the next choice",
       {{"setup.fwx", With([](SetupFile& s) { s.sort = "DISABLED"; }).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {"FILE.ZIP"})}},
       "35<esc>n2",
       {{kLastWait, 3, "1  FILE.ZIP"}}},
  };
  // Scenarios name setup.fwx at most as an expected file, while one also starts with ALPHA.FWX, so
  // only named files are compared.
  for (const Scenario& s : scenarios) CheckScenario(s, FilesChecked::kOnlyNamed);
}

TEST(SetupScreenTest, EightAndNineOnlyRedraw) {
  TempDir dir;
  dir.Write("setup.fwx", kSetup);
  const RunResult r = RunProgramIn(dir.path(), "389<esc>");
  // One wait before each of the four keys and one after the last. The indexes up to 4 below depend
  // on this count.
  ASSERT_EQ(5u, r.waits.size());
  // Compares whole screens, so a message or a moved cursor after 8 would show up as a difference.
  EXPECT_EQ(r.waits[1], r.waits[2]);
  EXPECT_EQ(r.waits[1], r.waits[3]);
  EXPECT_EQ(kMenuPromptRow, Rows(r.waits[4], 21, 21));  // no save prompt
  EXPECT_EQ(kSetup, dir.Read("setup.fwx"));
}

}  // namespace
}  // namespace fwgt::testing
