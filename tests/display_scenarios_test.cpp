// Main-menu choice 2 run whole: the list choice, the pages in four columns, the prompts on
// row 24, the extension list and the capacity alert.

#include <gtest/gtest.h>

#include <cstdio>

#include "four_column_rows.h"
#include "scenario_case.h"

namespace fwgt::testing {
namespace {

// The data file keeps its date as YYMMDD and its time as HHMMSS without a leading zero, so 93015
// is 9:30:15 and shows as 9:30 a.m. with the seconds dropped. The two stamps differ on purpose:
// the stamp on row 24 then proves which of the two files a page was loaded from.
const std::string kStamp = "Date of Last Entry: 3-14-95 at 1:45 p.m.";       // 950314 134502
const std::string kExtenStamp = "Date of Last Entry: 7-04-95 at 9:30 a.m.";  // 950704 93015

// Row 1 of a page: the product and version at the left, the count text ending in column 79.
std::string HeaderRow(const std::string& count_text) {
  // The left part takes 27 columns and column 80 stays blank, which leaves 52 for the count text.
  // "3 Records Sorted Alphabetically" has 31 characters, so 80 - 27 - 31 - 1 = 21 spaces go
  // between. The arithmetic is unsigned: a text longer than 52 would wrap round to a huge count
  // instead of giving no spaces.
  const std::string left = " FetchwrightCompendium 3.01";
  return left + std::string(80 - left.size() - count_text.size() - 1, ' ') + count_text;
}

// Row 24: the prompt from column 1 and the stamp line ending in column 80.
std::string FootRow(const std::string& prompt, const std::string& stamp = kStamp) {
  // Prompt and stamp together must not exceed 80 characters, as the unsigned subtraction would
  // wrap. The longest prompt used here, "(M)ain, (E)xt list, or <Space>: ", has 32 and kStamp has
  // 40, which leaves 8 spaces.
  return prompt + std::string(80 - prompt.size() - stamp.size(), ' ') + stamp;
}

// F0001.ZIP, F0002.ZIP ... in file order.
std::vector<std::string> Names(int count, char first = 'F') {
  // The padding to four digits keeps file order and alphabetical order the same up to 9999, and
  // makes the number in a name equal to its record number, so an expected row such as "81
  // F0081.ZIP" can be checked by eye. Another first letter sets the extension list's names apart
  // from the alphabetical ones.
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%04d.ZIP", first, i);
    names.push_back(name);
  }
  return names;
}

// The sort setting decides whether choice 2 asks which list to show. The default capacity is high
// enough for the longest list here, 1041 records; a smaller one would bring up the capacity alert
// instead of a page.
std::string SetupWith(const std::string& sort, long format = 0, long capacity = 9999) {
  Setup s;
  s.sort = sort;
  s.display_format = format;
  s.capacity = capacity;
  return s.Bytes();
}

const std::string kThreeNames = DataFileBytes(950314, 134502, {"FILE.ZIP", "README", "TELE.ARC"});

// The last record's line break leads to row 6, and the 18 further breaks lead to row 24, where the
// prompt stands.
TEST(DisplayTest, DisabledFeatureShowsTheAlphabeticalListAtOnce) {
  // Written out in full once, to pin every column.
  CheckScenario({"three records",
                 {{"setup.fwx", SetupWith("DISABLED")}, {"ALPHA.FWX", kThreeNames}},
                 "2",
                 {{kLastWait, 1,
                   " FetchwrightCompendium 3.01                     3 Records Sorted "
                   "Alphabetically\n"
                   "\n"
                   "1  FILE.ZIP\n"
                   "2  README\n"
                   "3  TELE.ARC\n" +
                       std::string(18, '\n') +
                       "Hit any key:                            Date of Last Entry: 3-14-95 "
                       "at 1:45 p.m."}}},
                FilesChecked::kOnlyNamed);
}

// The top bar is coloured across all 80 columns although its text stops at 79. The cursor waits in
// column 14, just after the 13 characters of "Hit any key: " with its trailing blank.
TEST(DisplayTest, BarsAndCursorOfAPage) {
  TempDir dir;
  dir.Write("setup.fwx", SetupWith("DISABLED"));
  dir.Write("ALPHA.FWX", kThreeNames);
  const RunResult r = RunProgramIn(dir.path(), "2");
  const console::Screen& s = r.waits.back();
  EXPECT_EQ(std::string(80, 'g'), s.RowColors(1));
  EXPECT_EQ(' ', s.At(1, 80).ch);
  EXPECT_EQ(std::string(80, '.'), s.RowColors(24));
  EXPECT_EQ(24, s.CursorRow());
  EXPECT_EQ(14, s.CursorColumn());
}

// Unlike a list page, this screen's bar stops at column 79: 22 blanks, a title of 34 and 23 blanks
// make 79, and column 80 keeps the plain colour. The prompt has 27 characters, so a cursor in
// column 29 means one blank follows it.
TEST(DisplayTest, ChoiceScreenOnlyWithTheFeatureEnabled) {
  TempDir dir;
  dir.Write("setup.fwx", SetupWith("ENABLED"));
  dir.Write("ALPHA.FWX", kThreeNames);
  const RunResult r = RunProgramIn(dir.path(), "2");
  const console::Screen& s = r.waits.back();
  EXPECT_EQ(
      std::string(22, ' ') + "FetchwrightCompendium Data Display" + std::string(23, ' ') + " ",
      s.RowText(1));
  EXPECT_EQ(std::string(79, 'g') + ".", s.RowColors(1));
  EXPECT_EQ(
      "View which list?\n"
      "\n"
      "1. Alphabetical List\n"
      "2. Extension List\n"
      "\n"
      "Input choice: (Default = 1)",
      Rows(s, 6, 11));
  EXPECT_EQ(11, s.CursorRow());
  EXPECT_EQ(29, s.CursorColumn());
}

// The first key is the menu's choice 2 and the second answers the list question. Both files hold
// the same three names in a different order, so row 3 shows which one was opened.
TEST(DisplayTest, OnlyTheKeyTwoChoosesTheExtensionList) {
  const std::string exten = DataFileBytes(950704, 93015, {"README", "TELE.ARC", "FILE.ZIP"});
  for (const char* key : {"1", "3", "<ret>", "x", "0"}) {
    CheckScenario(
        {std::string("key ") + key,
         {{"setup.fwx", SetupWith("ENABLED")}, {"ALPHA.FWX", kThreeNames}, {"EXTEN.FWX", exten}},
         std::string("2") + key,
         {{kLastWait, 1, HeaderRow("3 Records Sorted Alphabetically") + "\n\n1  FILE.ZIP"},
          {kLastWait, 24, FootRow("(E)xtension List or <Space>: ")}}},
        FilesChecked::kOnlyNamed);
  }
  // The extension list ends with the plain prompt: it does not offer (E), as the alphabetical list
  // does.
  CheckScenario(
      {"key 2",
       {{"setup.fwx", SetupWith("ENABLED")}, {"ALPHA.FWX", kThreeNames}, {"EXTEN.FWX", exten}},
       "22",
       {{kLastWait, 1, HeaderRow("3 Records Sorted by Extension") + "\n\n1  README"},
        {kLastWait, 24, FootRow("Hit any key: ", kExtenStamp)}}},
      FilesChecked::kOnlyNamed);
}

// A page holds 80 records, four columns of 20 on rows 3 to 22, filled downwards. Exactly 80
// records therefore end on the first page, while 81 need a page prompt. In the 1041-record case,
// 12 spaces lead to page 13 with records 961 to 1040; one record is still to come, so the prompt
// there is the page prompt.
TEST(DisplayTest, PagesAndTheirPrompts) {
  const std::vector<Scenario> scenarios = {
      {"an empty list",
       {{"setup.fwx", SetupWith("ENABLED")}, {"ALPHA.FWX", DataFileBytes(950314, 134502, {})}},
       "21",
       {{kLastWait, 1, HeaderRow("0 Records Sorted Alphabetically") + std::string(22, '\n')},
        {kLastWait, 24, FootRow("(E)xtension List or <Space>: ")}}},
      {"80 records end with the end-of-list prompt",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, Names(80))}},
       "2",
       {{kLastWait, 22,
         Columns({"20 F0020.ZIP", "40 F0040.ZIP", "60 F0060.ZIP", "80 F0080.ZIP"}) + "\n\n" +
             FootRow("Hit any key: ")}}},
      {"81 records: a page prompt, then record 81 alone",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, Names(81))}},
       "2<look> ",
       {{0, 23, std::string("\n").append(FootRow("(M)ain Menu or <Space>: "))},
        {kLastWait, 1, HeaderRow("81 Records Sorted Alphabetically") + "\n\n81 F0081.ZIP\n"},
        {kLastWait, 24, FootRow("Hit any key: ")}}},
      {"records 9 and 10 share the name column, 100 is one further right",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, Names(100))}},
       "2<look>x",
       {{0, 11,
         Columns({"9  F0009.ZIP", "29 F0029.ZIP", "49 F0049.ZIP", "69 F0069.ZIP"}) + "\n" +
             Columns({"10 F0010.ZIP", "30 F0030.ZIP", "50 F0050.ZIP", "70 F0070.ZIP"})},
        {kLastWait, 22, "100 F0100.ZIP"}}},
      {"four-digit numbers end in column 80 and the stamp still goes to row 24",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, Names(1041))}},
       std::string("2").append(12, ' '),
       {{kLastWait, 22,
         Columns({"980 F0980.ZIP", "1000 F1000.ZIP", "1020 F1020.ZIP", "1040 F1040.ZIP"}) + "\n\n" +
             FootRow("(M)ain Menu or <Space>: ")}}},
      {"lower-case m at a page prompt is echoed in upper case and leaves",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, Names(81))}},
       "2m<look>",
       {{0, 21, "                                 Enter choice:"}}},
  };
  for (const Scenario& s : scenarios) CheckScenario(s, FilesChecked::kOnlyNamed);
}

// E switches lists only from the alphabetical list and only with the feature enabled. Elsewhere it
// counts as any other key: it turns the page on the extension list, and returns to the menu when
// the feature is disabled, even though EXTEN.FWX exists.
TEST(DisplayTest, ExtensionListFromAPagePromptOrTheEnd) {
  const std::string exten = DataFileBytes(950704, 93015, Names(3, 'X'));
  const std::vector<Scenario> scenarios = {
      {"E at a page prompt",
       {{"setup.fwx", SetupWith("ENABLED")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, Names(81))},
        {"EXTEN.FWX", exten}},
       "21<look>e",
       {{0, 24, FootRow("(M)ain, (E)xt list, or <Space>: ")},
        {kLastWait, 1,
         HeaderRow("3 Records Sorted by Extension") +
             "\n\n1  X0001.ZIP\n2  X0002.ZIP\n3  X0003.ZIP\n"},
        {kLastWait, 24, FootRow("Hit any key: ", kExtenStamp)}}},
      {"E at the end of the list",
       {{"setup.fwx", SetupWith("ENABLED")}, {"ALPHA.FWX", kThreeNames}, {"EXTEN.FWX", exten}},
       "21E",
       {{kLastWait, 1, HeaderRow("3 Records Sorted by Extension") + "\n\n1  X0001.ZIP"}}},
      {"E on the extension list's page prompt only pages on",
       {{"setup.fwx", SetupWith("ENABLED")},
        {"ALPHA.FWX", kThreeNames},
        {"EXTEN.FWX", DataFileBytes(950704, 93015, Names(81, 'X'))}},
       "22e",
       {{kLastWait, 3, "81 X0081.ZIP"}, {kLastWait, 24, FootRow("Hit any key: ", kExtenStamp)}}},
      {"E with the feature disabled is any key",
       {{"setup.fwx", SetupWith("DISABLED")}, {"ALPHA.FWX", kThreeNames}, {"EXTEN.FWX", exten}},
       "2E",
       {{kLastWait, 21, "                                 Enter choice:"}}},
  };
  for (const Scenario& s : scenarios) CheckScenario(s, FilesChecked::kOnlyNamed);
}

// The name is padded to eight columns and a blank takes the place of the dot, so extensions start
// in the tenth column of the entry. A name ending in a bare dot loses it.
TEST(DisplayTest, TwelveColumnFormLinesUpTheExtensions) {
  // The display only reads: with no files after, every file must stay as it was.
  CheckScenario(
      {"12-column format",
       {{"setup.fwx", SetupWith("DISABLED", 1)},
        {"ALPHA.FWX",
         DataFileBytes(950314, 134502, {"FILE.", "FILE.Z", "FILE.ZI", "FILE.ZIP", "README"})}},
       "2",
       {{kLastWait, 3,
         "1  FILE\n"
         "2  FILE     Z\n"
         "3  FILE     ZI\n"
         "4  FILE     ZIP\n"
         "5  README"}}});
}

// The display does not check the signature, whereas an update refuses a file with a wrong one. The
// oversized date shows as 36-47-48, which read back as YYMMDD is 483647, the last six digits of
// 2147483647: the number is held at the 32-bit maximum before its digits are taken. A time of 5
// means five seconds past midnight.
TEST(DisplayTest, HandEditedHeadersAreShownWithoutComplaint) {
  const std::vector<Scenario> scenarios = {
      {"another program's signature",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {"OLD.ZIP"}, "SomethingElse v1.00")}},
       "2",
       {{kLastWait, 3, "1  OLD.ZIP"}}},
      {"a date number far beyond six digits keeps its last six",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX",
         Crlf({"FetchwrightCompendium v3.01", " 99999999999999999999 ", " 5 ", " 1 ", "BIG.ZIP"})}},
       "2",
       {{kLastWait, 3, "1  BIG.ZIP"},
        {kLastWait, 24, FootRow("Hit any key: ", "Date of Last Entry: 36-47-48 at 12:00 a.m.")}}},
  };
  for (const Scenario& s : scenarios) CheckScenario(s, FilesChecked::kOnlyNamed);
}

// The two failures end differently: after a missing file the program still waits for a key, while
// a header without its count line ends the run.
TEST(DisplayTest, FilesThatCannotBeReadGoToTheErrorHandler) {
  const std::vector<Scenario> scenarios = {
      {"a missing extension file",
       {{"setup.fwx", SetupWith("ENABLED")}, {"ALPHA.FWX", kThreeNames}},
       "22",
       {{kLastWait, 3, "ERROR: File not found."}}},
      {"a data file that ends in its header",
       {{"setup.fwx", SetupWith("DISABLED")},
        {"ALPHA.FWX", Crlf({"FetchwrightCompendium v3.01", " 950314 ", " 134502 "})}},
       "2",
       {{kEndScreen, 3, "ERROR: And it's a fatal error!"}, {kEndScreen, 9, "Error code = 62"}}},
  };
  for (const Scenario& s : scenarios) CheckScenario(s, FilesChecked::kOnlyNamed);
}

// With 100 records the list runs to a second page, hence the space after the 2; reaching the end
// prompt shows that the whole list was loaded.
TEST(DisplayTest, ExactlyTheCapacityLoadsAndOneMoreGivesTheAlert) {
  TempDir dir;
  dir.Write("setup.fwx", SetupWith("DISABLED", 0, 100));
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, Names(100)));
  RunResult r = RunProgramIn(dir.path(), "2 ");
  EXPECT_EQ(FootRow("Hit any key: "), Rows(r.waits.back(), 24, 24));

  // Only the data file is replaced, so the capacity of 100 still holds for the second run.
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, Names(101)));
  r = RunProgramIn(dir.path(), "2");
  const console::Screen& s = r.waits.back();
  EXPECT_EQ(
      "Your current data file capacity is 100 records.\n"
      "ALPHA.FWX contains more than that maximum.",
      Rows(s, 6, 7));
  // The alert comes instead of the list: not even the records that would fit are shown.
  EXPECT_EQ(std::string::npos, s.ToText().find("F0001.ZIP"));
}

}  // namespace
}  // namespace fwgt::testing
