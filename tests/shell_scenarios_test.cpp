// The program's spine run whole, in-process: main menu, quitting, the unattended switch,
// the capacity-setting alert and the error handler's screens.

#include <gtest/gtest.h>

#include <functional>

#include "scenario.h"

namespace fwgt::testing {
namespace {

const char* const kMainMenu =
    " FetchwrightCompendium 3.01                       Telemate Usage Log Compatible\n"
    "\n"
    "\n"
    "\n"
    "                              1. Update Data With\n"
    "                                 Telemate Usage Log\n"
    "\n"
    "                              2. Display Data\n"
    "\n"
    "                              3. Configuration Setup\n"
    "\n"
    "                              4. Enter Data Manually\n"
    "\n"
    "                              5. Filename Search\n"
    "\n"
    "                              6. Print Data\n"
    "\n"
    "                              7. Quit Program\n"
    "\n"
    "\n"
    "                                 Enter choice:";

// The file-not-found screen from row 3 to its prompt, for a run in dir with the given log
// name and path.
std::string FileNotFoundRows(const std::string& dir, const std::string& log_name,
                             const std::string& log_path) {
  auto after_arrow = [](const std::string& value) { return value.empty() ? "" : "  " + value; };
  return "ERROR: File not found.\n"
         "\n"
         "Make sure all of FWGT's data files (ALPHA.FWX,\n"
         "EXTEN.FWX, and SETUP.FWX) are in the program's\n"
         "current directory and that the program has been\n"
         "configured with the proper name and path for\n"
         "your Telemate Usage Log.\n"
         "\n"
         "\n"
         "     Current directory  -->  " +
         dir +
         "\n"
         "\n"
         "Current usage log name  -->" +
         after_arrow(log_name) +
         "\n"
         "\n"
         "Current usage log path  -->" +
         after_arrow(log_path) +
         "\n"
         "\n"
         "\n"
         "Hit any key:";
}

TEST(MainMenuTest, DrawsTheMenuWithItsGreenBarAndWaitsAfterThePrompt) {
  TempDir dir;
  RunResult r = RunProgramIn(dir.path(), "");
  ASSERT_TRUE(r.input_ran_out);
  ASSERT_EQ(1u, r.waits.size());
  const console::Screen& s = r.waits[0];
  EXPECT_EQ(kMainMenu, Rows(s, 1, 21));
  EXPECT_EQ(std::string(80, 'g'), s.RowColors(1));
  EXPECT_EQ(std::string(80, '.'), s.RowColors(5));
  EXPECT_EQ(21, s.CursorRow());
  EXPECT_EQ(47, s.CursorColumn());
}

TEST(MainMenuTest, EveryKeyButOneToSixQuitsWithTheClosingScreen) {
  for (const char* key :
       {"7", "0", "8", "9", "a", "Q", " ", "<ret>", "<esc>", "<f1>", "<up>", "<other>"}) {
    TempDir dir;
    RunResult r = RunProgramIn(dir.path(), key);
    SCOPED_TRACE(key);
    EXPECT_FALSE(r.input_ran_out);
    EXPECT_EQ(0, r.status);
    const console::Screen& s = r.final_screen;
    EXPECT_EQ(
        std::string(21, ' ') + "Thanks for using FetchwrightCompendium" + std::string(21, ' '),
        s.RowText(1));
    EXPECT_EQ(std::string(80, 'g'), s.RowColors(1));
    EXPECT_EQ("\n", Rows(s, 2, 3));
    EXPECT_EQ(std::string(15, ' ') +
                  "Telemate is a communications program from White River "
                  "Software.",
              Rows(s, 4, 4));
    EXPECT_EQ(std::string(20, '\n'), Rows(s, 5, 25));
    EXPECT_EQ(21, s.CursorRow());
    EXPECT_EQ(1, s.CursorColumn());
  }
}

TEST(UnattendedTest, TheSwitchIsFoundInEitherCaseAnywhereInTheTail) {
  for (const char* tail : {"/U", "/u", "X/UPDATE", "  junk /u more"}) {
    TempDir dir;
    // Without setup.fwx the unattended run shows the file-not-found screen and ends at once.
    RunResult r = RunProgramIn(dir.path(), "", tail);
    SCOPED_TRACE(tail);
    EXPECT_FALSE(r.input_ran_out);
    EXPECT_TRUE(r.waits.empty());
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("ERROR: File not found.", Rows(r.final_screen, 3, 3));
  }
  TempDir dir;
  RunResult r = RunProgramIn(dir.path(), "", "/X");
  EXPECT_TRUE(r.input_ran_out);  // the main menu waits for its key
}

std::string CapacityAlertRows(long capacity) {
  return "Your data file capacity is set at " + std::to_string(capacity) +
         ".\n"
         "\n"
         "However, the maximum capacity is 9999.\n"
         "Choose Option 3 from the Main Menu and\n"
         "reset your data file capacity to a value\n"
         "less than or equal to 9999.\n"
         "\n"
         "If you are approaching 9999 records in\n"
         "data file(s), you must go through your\n"
         "ALPHA.FWX file (and your EXTEN.FWX file\n"
         "if you sort by extension) and delete all\n"
         "unnecessary entries using an ASCII text\n"
         "editor.\n"
         "\n"
         "\n"
         "\n"
         "Hit any key to continue:";
}

TEST(CapacityAlertTest, AboveNineThousandNineHundredNinetyNineBlocksAllButChoiceThree) {
  for (char choice : {'1', '2', '4', '5', '6'}) {
    TempDir dir;
    testing::Setup setup;
    setup.capacity = 10000;
    dir.Write("setup.fwx", setup.Bytes());
    RunResult r = RunProgramIn(dir.path(), std::string(1, choice) + "x");
    SCOPED_TRACE(choice);
    ASSERT_EQ(3u, r.waits.size());  // menu, alert, menu again
    const console::Screen& alert = r.waits[1];
    EXPECT_EQ(std::string(26, ' ') + "FetchwrightCompendium Alert" + std::string(27, ' '),
              alert.RowText(1));
    EXPECT_EQ(CapacityAlertRows(10000), Rows(alert, 4, 20));
    EXPECT_EQ(1, alert.bell_count());
    EXPECT_EQ(kMainMenu, Rows(r.waits[2], 1, 21));
  }
}

TEST(CapacityAlertTest, ChoiceThreeAndACapacityOfNineThousandNineHundredNinetyNinePass) {
  TempDir dir;
  testing::Setup setup;
  setup.capacity = 10000;
  dir.Write("setup.fwx", setup.Bytes());
  RunResult r = RunProgramIn(dir.path(), "3");
  ASSERT_GE(r.waits.size(), 2u);
  EXPECT_EQ(std::string::npos, r.waits[1].ToText().find("Alert"));

  TempDir dir2;
  setup.capacity = 9999;
  dir2.Write("setup.fwx", setup.Bytes());
  dir2.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
  dir2.Write("EXTEN.FWX", DataFileBytes(0, 0, {}));
  r = RunProgramIn(dir2.path(), "6");
  ASSERT_GE(r.waits.size(), 2u);
  EXPECT_EQ(std::string::npos, r.waits[1].ToText().find("capacity is set at"));
}

TEST(CapacityAlertTest, UnattendedRunEndsAfterTheTextWithoutAKey) {
  TempDir dir;
  testing::Setup setup;
  setup.capacity = 12000;
  dir.Write("setup.fwx", setup.Bytes());
  RunResult r = RunProgramIn(dir.path(), "", "/U");
  EXPECT_TRUE(r.waits.empty());
  EXPECT_EQ(1, r.status);
  std::string rows = CapacityAlertRows(12000);
  rows.erase(rows.rfind('\n'));  // no prompt on row 20
  EXPECT_EQ(rows, Rows(r.final_screen, 4, 19));
  EXPECT_EQ("", Rows(r.final_screen, 20, 20));
  EXPECT_EQ(20, r.final_screen.CursorRow());
}

TEST(ErrorHandlerTest, MissingSetupShowsFileNotFoundWithTheDirectoryAndReturns) {
  TempDir dir;
  RunResult r = RunProgramIn(dir.path(), "3x");
  ASSERT_EQ(3u, r.waits.size());
  const console::Screen& s = r.waits[1];
  EXPECT_EQ(std::string(80, 'g'), s.RowColors(1));
  EXPECT_EQ(FileNotFoundRows(dir.path().string(), "", ""), Rows(s, 3, 19));
  EXPECT_EQ(1, s.bell_count());
  EXPECT_EQ(kMainMenu, Rows(r.waits[2], 1, 21));
  EXPECT_FALSE(dir.Exists("curdir.fwx"));
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ErrorHandlerTest, FileNotFoundShowsTheLogSettingsJustRead) {
  TempDir dir;
  testing::Setup setup;
  setup.log_name = "MY.USE";
  setup.log_path = "C:\\TM";
  dir.Write("setup.fwx", setup.Bytes());  // and no ALPHA.FWX
  RunResult r = RunProgramIn(dir.path(), "1x");
  ASSERT_EQ(3u, r.waits.size());
  EXPECT_EQ(
      "Current usage log name  -->  MY.USE\n"
      "\n"
      "Current usage log path  -->  C:\\TM",
      Rows(r.waits[1], 14, 16));
  EXPECT_EQ(kMainMenu, Rows(r.waits[2], 1, 21));
}

TEST(ErrorHandlerTest, SevenLineSetupIsFatalWithCodeSixtyTwoAndEndsWithoutAKey) {
  TempDir dir;
  dir.Write("setup.fwx", Crlf({"TM.USE", "", " 9999 ", " 0 ", "ENABLED", "YES", "no"}));
  RunResult r = RunProgramIn(dir.path(), "2");
  ASSERT_EQ(1u, r.waits.size());  // only the menu waited
  EXPECT_FALSE(r.input_ran_out);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "ERROR: And it's a fatal error!\n"
      "\n"
      "Make sure that your SETUP.FWX, ALPHA.FWX, and\n"
      "EXTEN.FWX files are in the proper forms as\n"
      "described near the beginning of FWGT301.DOC.\n"
      "\n"
      "Error code = 62",
      Rows(r.final_screen, 3, 9));
  EXPECT_EQ(11, r.final_screen.CursorRow());
}

// An update whose first write fails with the given code, interactive and under /U.
TEST(ErrorHandlerTest, EachCodeReachesItsBranch) {
  const char* const kMemoryAdvice =
      "\n"
      "Try lowering the capacity of your data\n"
      "files in the Configuration Setup menu\n"
      "if you have room to do so.  If not, you\n"
      "should search through your data file(s)\n"
      "and delete any unnecessary records with\n"
      "an ASCII text editor.\n"
      "\n"
      "\n";
  // The directory the run was in stands for {dir}.
  const std::string kFileNotFound = FileNotFoundRows("{dir}", "TM.USE", "");
  struct Case {
    int code;
    std::string rows;  // from row 3 to the cursor's row
    bool fatal;
  };
  const Case cases[] = {
      {7, std::string("ERROR: Out of memory.\n") + kMemoryAdvice + "Hit any key:", false},
      {14, std::string("ERROR: Out of string space.\n") + kMemoryAdvice + "Hit any key:", false},
      {61, "ERROR: Disk full.\n\n\n\nHit any key:", false},
      {52, "ERROR: Bad file name.\n\n\n\nHit any key:", false},
      {64, "ERROR: Bad file name.\n\n\n\nHit any key:", false},
      {53, kFileNotFound, false},
      {75, kFileNotFound, false},
      {76, kFileNotFound, false},
      {57,
       "ERROR: And it's a fatal error!\n\n"
       "Make sure that your SETUP.FWX, ALPHA.FWX, and\n"
       "EXTEN.FWX files are in the proper forms as\n"
       "described near the beginning of FWGT301.DOC.\n\n"
       "Error code = 57\n\n",
       true},
  };
  for (const Case& c : cases) {
    for (const char* tail : {"", "/U"}) {
      SCOPED_TRACE(std::to_string(c.code) + " " + tail);
      TempDir dir;
      testing::Setup setup;
      setup.sort = "DISABLED";
      dir.Write("setup.fwx", setup.Bytes());
      dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
      dir.Write("TM.USE", Crlf({LogLine("13:45:03", "03-14-95", "Receive", "A.ZIP", "success")}));
      const bool unattended = *tail != '\0';
      RunResult r = RunProgramIn(dir.path(), unattended ? "" : "1x", tail, [&](RunHost& h) {
        h.disk.FailWriteAt(
            1, std::make_exception_ptr(
                   dos::Error(c.code, (dir / "ALPHA.FWX").string() + ": write fault set by test")));
      });
      EXPECT_EQ(DataFileBytes(0, 0, {}), dir.Read("ALPHA.FWX"));
      // Whatever the screen shows (for 75 the usage log's name and path), standard error
      // names the file whose write failed.
      EXPECT_NE(std::string::npos, r.report.find("run-time error " + std::to_string(c.code)))
          << r.report;
      EXPECT_NE(std::string::npos, r.report.find((dir / "ALPHA.FWX").string() + ": ")) << r.report;
      std::string rows = c.rows;
      if (std::size_t at = rows.find("{dir}"); at != std::string::npos) {
        rows.replace(at, 5, dir.path().string());
      }
      if (c.fatal || unattended) {
        // No key is awaited: the program ends after the text, and not as a success.
        EXPECT_FALSE(r.input_ran_out);
        EXPECT_EQ(1, r.status);
        EXPECT_EQ(unattended ? 0u : 1u, r.waits.size());
        if (!c.fatal) rows.erase(rows.rfind('\n') + 1);  // no "Hit any key:"
        EXPECT_EQ(rows, Rows(r.final_screen, 3, r.final_screen.CursorRow()));
        continue;
      }
      ASSERT_EQ(3u, r.waits.size());  // menu, error screen, menu again
      const console::Screen& s = r.waits[1];
      EXPECT_EQ(std::string(80, 'g'), s.RowColors(1));
      EXPECT_EQ("", Rows(s, 2, 2));
      EXPECT_EQ(rows, Rows(s, 3, s.CursorRow()));
      EXPECT_EQ(14, s.CursorColumn());
      EXPECT_EQ(1, s.bell_count());
      EXPECT_EQ(kMainMenu, Rows(r.waits[2], 1, 21));
    }
  }
}

// A refused back-up name: the second prompt on rows 6 and 7, the answer typed at row 6,
// column 25, and the update goes on with it.
TEST(ErrorHandlerTest, BadBackUpNameAsksAgainOnTheAlertScreen) {
  TempDir dir;
  testing::Setup setup;
  setup.sort = "DISABLED";
  setup.backup = "YES";
  setup.prompting = "yes";
  dir.Write("setup.fwx", setup.Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
  dir.Write("TM.USE", Crlf({LogLine("13:45:03", "03-14-95", "Receive", "A.ZIP", "success")}));
  RunResult r = RunProgramIn(dir.path(), "1BAD|NAME<ret>OK.BAK<ret>");
  ASSERT_GE(r.waits.size(), 11u);
  const console::Screen& s = r.waits[10];  // the menu, nine keys, then the second answer
  EXPECT_EQ(std::string(26, ' ') + "FetchwrightCompendium Alert", Rows(s, 1, 1));
  EXPECT_EQ(
      "\n"
      "ERROR: Bad file name.\n"
      "\n"
      "\n"
      "Enter back-up filename:\n"
      "(N)o back-up (Default = <filename>.BAK)",
      Rows(s, 2, 7));
  EXPECT_EQ(6, s.CursorRow());
  EXPECT_EQ(25, s.CursorColumn());
  EXPECT_EQ(1, s.bell_count());
  EXPECT_EQ(DataFileBytes(0, 0, {}), dir.Read("OK.BAK"));
}

// Each error screen keeps its DOS rows and shows, in the rows it leaves free, the file and the
// cause in the words standard error gets: two rows below "Hit any key: ", below the second
// back-up prompt, and below the row a fatal error ends on.
TEST(ErrorHandlerTest, TheFileAndTheCauseStandInTheFreeRows) {
  struct Case {
    const char* title;
    const char* backup;  // the back-up setting and the name question
    const char* prompting;
    const char* keys;
    std::function<void(RunHost&)> faults;
    std::string rows;  // from row 3 to the cursor's row; "{dir}" is the directory
    int below;         // the cause's row, counted from the cursor's
    std::string cause;
    bool reported = true;  // standard error hears of it: a refused back-up name is asked again
  } cases[] = {
      {"a back-up name in a directory that does not exist", "YES", "yes",
       "1NODIR\\ALPHA.BAK<ret>x7", nullptr, FileNotFoundRows("{dir}", "TM.USE", ""), 2,
       "NODIR\\ALPHA.BAK: no directory NODIR in {dir}"},
      {"a back-up name refused", "YES", "yes", "1BAD|NAME<ret>OK.BAK<ret>x", nullptr,
       "ERROR: Bad file name.\n\n\nEnter back-up filename:", 3,
       "BAD|NAME: a DOS file name cannot hold |", false},
      {"a data directory the program may not write", "NO", "no", "1",
       [](RunHost& h) { h.disk.FailWriteAt(1, EACCES); },
       "ERROR: And it's a fatal error!\n\n"
       "Make sure that your SETUP.FWX, ALPHA.FWX, and\n"
       "EXTEN.FWX files are in the proper forms as\n"
       "described near the beginning of FWGT301.DOC.\n\n"
       "Error code = 70\n\n",
       1, "{dir}/ALPHA.FWX: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    testing::Setup setup;
    setup.sort = "DISABLED";
    setup.backup = c.backup;
    setup.prompting = c.prompting;
    dir.Write("setup.fwx", setup.Bytes());
    dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
    dir.Write("TM.USE", Crlf({LogLine("13:45:03", "03-14-95", "Receive", "A.ZIP", "success")}));
    RunResult r = RunProgramIn(dir.path(), c.keys, "", c.faults);
    auto with_dir = [&dir](std::string text) {
      if (std::size_t at = text.find("{dir}"); at != std::string::npos) {
        text.replace(at, 5, dir.path().string());
      }
      return text;
    };
    // The first wait on an error screen; a fatal error ends the program without one.
    const console::Screen* shown = &r.final_screen;
    for (const console::Screen& wait : r.waits) {
      if (Rows(wait, 3, 3).starts_with("ERROR: ")) {
        shown = &wait;
        break;
      }
    }
    const console::Screen& s = *shown;
    EXPECT_EQ(with_dir(c.rows), Rows(s, 3, s.CursorRow()));
    const int row = s.CursorRow() + c.below;
    EXPECT_EQ("", Rows(s, row - 1, row - 1));
    EXPECT_EQ(with_dir(c.cause), Rows(s, row, row));
    if (c.reported) {
      EXPECT_NE(std::string::npos, r.report.find(with_dir(c.cause))) << r.report;
    }
  }
}

// The report of a missing file writes nothing itself, so a full disk cannot cut it short.
TEST(ErrorHandlerTest, TheFileNotFoundReportIsWholeOnAFullDisk) {
  TempDir dir;
  auto full = [](RunHost& h) { h.disk.FailWriteAt(1, ENOSPC); };
  RunResult r = RunProgramIn(dir.path(), "", "/U", full);
  EXPECT_EQ(1, r.status);
  std::string rows = FileNotFoundRows(dir.path().string(), "", "");
  rows.erase(rows.find("\n\n\nHit any key:"));  // none under /U
  EXPECT_EQ(rows, Rows(r.final_screen, 3, 16));
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace fwgt::testing
