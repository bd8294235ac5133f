// Main-menu choice 6 run whole: the three questions, the print loader, the blank-lines
// question, the report file with its back-up, the copy to the printer, and the alerts and
// errors that leave the previous report alone.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "dos/dos.h"
#include "print/report_layout.h"
#include "run/filename_table.h"
#include "scenario_case.h"

namespace fwgt::testing {
namespace {

// The time 134502 is 13:45:02, shown on a 12-hour clock without its seconds. ReportOf prints this
// text whatever the data file holds, so the stamp here and the numbers given to DataFileBytes must
// change together.
const std::string kStamp = "Date of Last Entry: 3-14-95 at 1:45 p.m.";  // 950314 134502
const std::string kBar =
    "                       FetchwrightCompendium Data Printer";  // trailing blanks dropped
// No print run lays out such text, so the bytes alone tell whether the old report was kept, moved
// to the back-up or replaced.
const std::string kOldReport = "the previous report\r\n";

// F0001.ZIP, F0002.ZIP ... in file order.
std::vector<std::string> Names(int count) {
  // Four padded digits keep the number order and the alphabetical order the same up to 9999;
  // F0010.ZIP comes after F0009.ZIP.
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%04d.ZIP", i);
    names.push_back(name);
  }
  return names;
}

// The defaults suit the plain cases: no back-up, the dotted name form, and room for far more names
// than the scenarios load. A test names only what it changes, as format 1 for twelve columns or
// capacity 100 to be exceeded by 101 names.
std::string SetupWith(std::string backup = "NO", long format = 0, long capacity = 9999) {
  Setup s;
  s.backup = std::move(backup);
  s.display_format = format;
  s.capacity = capacity;
  return s.Bytes();
}

std::string DataFile(int count) { return DataFileBytes(950314, 134502, Names(count)); }

// The report the print run must write for these names, laid out by the report's own rules
// (tested apart), with the clock the scenarios run at.
std::string ReportOf(const std::vector<std::string>& names, int margin, int blank_lines,
                     std::string_view title = "Alphabetical List.") {
  // Because the expected text comes from print::ReportText, a mistake in the layout itself would
  // not show in the tests that use this; ThreeNamesToPrinterAndDisk holds the literal bytes for
  // that. The date here must stay equal to the scenarios' clock, since the report's last line
  // prints it.
  std::vector<Slot> slots;
  for (const std::string& n : names) slots.push_back(MakeSlot(n));
  return print::ReportText(
      {slots, title, kStamp, dos::DateTime{2026, 12, 20, 12, 0, 0}, margin, blank_lines});
}

// A printer that is a file in the run's directory.
void PrinterIsLpt1Out(RunHost& h) {
  // The device path lies in the run's own directory, so what reaches the printer can be compared
  // as one more expected file, lpt1.out.
  h.dos.set_printer(printer::Printer::ToDevice(h.dos.paths().current_dir() / "lpt1.out"));
}

// Takes the scenario by value and hands it back with its hook set, so that a case needing a
// changed host can still be written inside a table of plain ones.
Scenario Prepared(Scenario s, std::function<void(RunHost&)> prepare) {
  s.prepare = std::move(prepare);
  return s;
}

// The seven empty rows at the top are the margin answered with 7. A name is padded to 12
// characters after its number and two blanks, so FILE.ZIP is followed by four blanks that belong
// to the expected bytes.
TEST(PrintScenarioTest, ThreeNamesToPrinterAndDisk) {
  // Written out in full once, to pin every row and byte.
  const std::string report = Crlf({"",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "FetchwrightCompendium 3.01                                "
                                   "          Page 1 of 1",
                                   "3 Files in Alphabetical List.          Date of Last Entry: "
                                   "3-14-95 at 1:45 p.m.",
                                   "",
                                   "1  FILE.ZIP    ",
                                   "2  README      ",
                                   "3  TELE.ARC    ",
                                   "",
                                   "This document was created on 12-20-2026 at 12:00 p.m.",
                                   "",
                                   "",
                                   "",
                                   "",
                                   "",
                                   ""});
  // Enter takes the default list and is shown as 1; the second 1 picks printer and disk. The
  // cursor columns are those just past the prompts: 26 characters put it at column 27, 40 put it
  // at 41. The printer must get the same bytes as the file.
  CheckScenario(
      Prepared({"Enter, Enter and the margin 7",
                {{"setup.fwx", SetupWith()},
                 {"ALPHA.FWX", DataFileBytes(950314, 134502, {"FILE.ZIP", "README", "TELE.ARC"})}},
                "6<ret><look>1<look>7x",
                {{0, 1,
                  kBar + "\n\n\n"
                         "Print which list?\n"
                         "1. Alphabetical List\n"
                         "2. Extension List\n"
                         "Enter choice (Default = 1) 1\n"
                         "\n"
                         "Send output where?\n"
                         "1. Printer (LPT1) and Disk\n"
                         "2. Disk Only\n"
                         "Enter choice (Default = 1)",
                  12, 27},
                 {1, 12,
                  "Enter choice (Default = 1) 1\n"
                  "\n"
                  "Output file is ALPHAPRN.FWX in ASCII format.\n"
                  "\n"
                  "Enter top margin (0-9 lines) or (A)bort:",
                  16, 41}},
                {{"alphaprn.fwx", report}, {"lpt1.out", report}}},
               PrinterIsLpt1Out));
}

// The list, destination and margin questions each take a single key without Enter. The screen
// shows the choice made, not always the key: 0 and a letter appear as 1. A 5 is refused: the list
// question redraws its screen, while the destination question leaves the 5 on row 12 and asks
// again with its prompt on row 18.
TEST(PrintScenarioTest, Questions) {
  const std::string setup = SetupWith();
  const Scenario cases[] = {
      {"0 selects the alphabetical list, x at the margin gives 0",
       {{"setup.fwx", setup}, {"ALPHA.FWX", DataFile(3)}},
       "60<look>2x",
       {{0, 7, "Enter choice (Default = 1) 1"}},
       {{"alphaprn.fwx", ReportOf(Names(3), 0, 11)}}},
      {"2 selects the extension list",
       {{"setup.fwx", setup}, {"EXTEN.FWX", DataFile(2)}},
       "62<look>2<look><ret>x",
       {{0, 7, "Enter choice (Default = 1) 2"},
        {1, 14, "Output file is EXTENPRN.FWX in ASCII format."}},
       {{"extenprn.fwx", ReportOf(Names(2), 0, 11, "Extension List.")}}},
      {"5 at the list question redraws the first screen",
       {{"setup.fwx", setup}, {"ALPHA.FWX", DataFile(1)}},
       "6<look>5<look>12<ret>x",
       {{1, 1,
         kBar + "\n\n\n"
                "Print which list?\n"
                "1. Alphabetical List\n"
                "2. Extension List\n"
                "Enter choice (Default = 1)\n",
         7, 27}},
       {{"alphaprn.fwx", ReportOf(Names(1), 0, 11)}}},
      {"5 at the destination asks again two lines down",
       {{"setup.fwx", setup}, {"ALPHA.FWX", DataFile(1)}},
       "6<ret>5<look>a<look>2x",
       {{0, 12,
         "Enter choice (Default = 1) 5\n"
         "\n"
         "\n"
         "Send output where?\n"
         "1. Printer (LPT1) and Disk\n"
         "2. Disk Only\n"
         "Enter choice (Default = 1)",
         18, 27},
        // A letter at the destination gives 1.
        {1, 18, "Enter choice (Default = 1) 1\n\nOutput file is ALPHAPRN.FWX in ASCII format."}},
       {{"alphaprn.fwx", ReportOf(Names(1), 2, 11)}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// The back-up is switched on and an old report is present, so a run that went past the margin
// question would leave an alphaprn.bak and a new report. The empty list of expected files stands
// for no change, and the look finds the main menu again.
TEST(PrintScenarioTest, AbortAtTheMarginWritesNothing) {
  for (const char* key : {"A", "a"}) {
    CheckScenario({std::string("abort with ") + key,
                   {{"setup.fwx", SetupWith("YES")},
                    {"ALPHA.FWX", DataFile(3)},
                    {"alphaprn.fwx", kOldReport}},
                   std::string("6<ret>2") + key + "<look>x",
                   {{0, 21, "                                 Enter choice:"}},
                   {}});
  }
}

// A page holds 200 names, so 201 is the smallest count that brings up the question and 200 the
// largest that does not. From 0 to 30 is accepted; a fraction is cut off, so 2.9 gives 2, and a
// word counts as 0.
TEST(PrintScenarioTest, BlankLinesBetweenPages) {
  const std::string setup = SetupWith();
  const std::string prompt = "How many blank lines between each page? (Default = 11) ";
  // Only a blank at the end of a row is dropped. Where an answer follows, as in prompt + "31", the
  // blank is inside the row and must be kept.
  const std::string shown = prompt.substr(0, prompt.size() - 1);  // as Rows gives it
  struct Case {
    const char* answer;
    int blank_lines;
  } cases[] = {
      {"<ret>", 11},         {"0<ret>", 0},    {"30<ret>", 30},
      {"2.9<ret>", 2},       {"many<ret>", 0}, {"31<ret>-1<ret>4<ret>", 4},
      {"1e9<ret>7<ret>", 7},
  };
  for (const Case& c : cases) {
    // Enter at the margin gives 0, which leaves the question on row 18. Its prompt is 55
    // characters long with the trailing blank, hence the cursor at column 56. In an answer such as
    // 31, -1, 4 the first two are refused and only the last reaches the report.
    CheckScenario({c.answer,
                   {{"setup.fwx", setup}, {"ALPHA.FWX", DataFile(201)}},
                   std::string("6<ret>2<ret><look>") + c.answer + "x",
                   {{0, 16, "Enter top margin (0-9 lines) or (A)bort: 0\n\n" + shown, 18, 56}},
                   {{"alphaprn.fwx", ReportOf(Names(201), 0, c.blank_lines)}}});
  }
  // Out of range: the bell, an empty line, and the question again.
  CheckScenario({"31 asked again",
                 {{"setup.fwx", setup}, {"ALPHA.FWX", DataFile(201)}},
                 "6<ret>2<ret>31<ret><look>9<ret>x",
                 {{0, 18, prompt + "31\n\n" + shown}},
                 {{"alphaprn.fwx", ReportOf(Names(201), 0, 9)}}});
  // One page: no question.
  CheckScenario({"exactly 200 names",
                 {{"setup.fwx", setup}, {"ALPHA.FWX", DataFile(200)}},
                 "6<ret>2<ret>x",
                 {},
                 {{"alphaprn.fwx", ReportOf(Names(200), 0, 11)}}});
}

// The back-up setting decides what becomes of the old report: YES moves its bytes to alphaprn.bak,
// NO loses them, and YES with nothing to keep makes no back-up. The disk-only case still sets up
// lpt1.out, so that a copy sent by mistake would leave a file behind.
TEST(PrintScenarioTest, PreviousReportAndPrinter) {
  const std::string data = DataFile(3);
  const std::string report = ReportOf(Names(3), 0, 11);
  const Scenario cases[] = {
      {"YES keeps the previous report",
       {{"setup.fwx", SetupWith("YES")}, {"ALPHA.FWX", data}, {"alphaprn.fwx", kOldReport}},
       "6<ret>2<ret>x",
       {},
       {{"alphaprn.fwx", report}, {"alphaprn.bak", kOldReport}}},
      {"YES without a previous report",
       {{"setup.fwx", SetupWith("YES")}, {"EXTEN.FWX", data}},
       "622<ret>x",
       {},
       {{"extenprn.fwx", ReportOf(Names(3), 0, 11, "Extension List.")}}},
      Prepared({"NO replaces the previous report without a copy",
                {{"setup.fwx", SetupWith("NO")}, {"ALPHA.FWX", data}, {"alphaprn.fwx", kOldReport}},
                "6<ret>1<ret>x",
                {},
                {{"alphaprn.fwx", report}, {"lpt1.out", report}}},
               PrinterIsLpt1Out),
      Prepared({"disk only sends nothing to the printer",
                {{"setup.fwx", SetupWith()}, {"ALPHA.FWX", data}},
                "6<ret>2<ret>x",
                {},
                {{"alphaprn.fwx", report}}},
               PrinterIsLpt1Out),
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// In this form the extension starts at column 10: README.TXT becomes README, three blanks and TXT,
// and FILE.ZI gets five blanks. The file is signed v2.00 and still printed, whereas the next
// test's "Fetchwright v3.01" is turned away.
TEST(PrintScenarioTest, TwelveColumnFormAndAnotherVersion) {
  CheckScenario({"12-Column Format",
                 {{"setup.fwx", SetupWith("NO", 1)},
                  {"ALPHA.FWX", DataFileBytes(950314, 134502, {"README.TXT", "README", "FILE.ZI"},
                                              "FetchwrightCompendium v2.00")}},
                 "6<ret>2<ret>x",
                 {},
                 {{"alphaprn.fwx", ReportOf({"README   TXT", "README", "FILE     ZI"}, 0, 11)}}});
}

// The trouble shows only after all three questions are answered, and the old report must survive
// it, even with back-ups on. The signature alert waits for Enter itself, so the letters of "any"
// do not dismiss it; the other screens go on at the single k. The full disk is played by failing a
// write with ENOSPC.
TEST(PrintScenarioTest, AlertsAndErrorsLeaveThePreviousReport) {
  const std::string old = kOldReport;
  const Scenario cases[] = {
      {"a foreign signature",
       {{"setup.fwx", SetupWith("YES")},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP"}, "Fetchwright v3.01")},
        {"alphaprn.fwx", old}},
       "6<ret>2<ret><look>any<ret>x",
       {{0, 1,
         "The current data file is not compatible with version 3.01.\n"
         "Select Configuration Setup from the main menu to\n"
         "configure the data file.\n"
         "\n"
         "Hit <Enter>",
         5, 13}},
       {}},
      {"one name more than the capacity",
       {{"setup.fwx", SetupWith("YES", 0, 100)},
        {"ALPHA.FWX", DataFile(101)},
        {"alphaprn.fwx", old}},
       "6<ret>2<ret><look>kx",
       {{0, 6,
         "Your current data file capacity is 100 records.\n"
         "ALPHA.FWX contains more than that maximum.\n"
         "\n"
         "Choose Configuration Setup from the Main Menu to increase the capacity.\n"
         "\n"
         "Hit any key to continue:"}},
       {}},
      Prepared({"a full disk",
                {{"setup.fwx", SetupWith()}, {"ALPHA.FWX", DataFile(3)}, {"alphaprn.fwx", old}},
                "6<ret>2<ret><look>kx",
                {{0, 3, "ERROR: Disk full."}},
                {}},
               [](RunHost& h) { h.disk.FailWriteAt(1, ENOSPC); }),
      {"no extension file",
       {{"setup.fwx", SetupWith()}, {"ALPHA.FWX", DataFile(3)}, {"extenprn.fwx", old}},
       "622<ret><look>kx",
       {{0, 3, "ERROR: File not found."}},
       {}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// A copy that failed is said in plain words until a key, and again on standard error at the
// end; the report is on disk in every case. A missing previous report is no failure.
TEST(PrintScenarioTest, AFailedCopyIsToldAndTheReportStays) {
  struct Case {
    std::string title;
    std::string backup;
    bool previous_report;  // alphaprn.fwx there before, and alphaprn.bak read-only beside it
    std::function<void(RunHost&)> prepare;
    // The k dismisses the message and x answers the main menu; the last case has no message and so
    // no k.
    std::string keys;
    std::string rows;  // the bottom rows of the screen told on, "{dir}" the run's directory
    std::string report;
  };
  // Builds a hook that puts a shell script named lp in the run's directory and makes it the
  // spooler. The name matters, because the time-out message begins with it.
  const auto spooler = [](const char* script) {
    return [script](RunHost& h) {
      const std::filesystem::path lp = h.dos.paths().current_dir() / "lp";
      // The unnamed stream closes at the end of this statement, so the script is complete before
      // it is run; Linux also refuses to execute a file still open for writing.
      std::ofstream(lp) << "#!/bin/sh\n" << script;
      ::chmod(lp.c_str(), 0755);
      printer::Printer printer = printer::Printer::ToSpooler({{lp.string(), "-s"}});
      // Far shorter than the script's 60-second sleep, so the time-out is certain to come first.
      // The expected messages quote this number.
      printer.set_spooler_wait(std::chrono::milliseconds(300));
      h.dos.set_printer(std::move(printer));
    };
  };
  const std::string printer_fault =
      "Write fault error writing device LPT1\n        0 file(s) copied\n\n";
  const std::string not_printed = "The report ALPHAPRN.FWX was not printed:\n";
  const std::string still_there =
      "\nIt is still in its file and can be printed later.\nHit any key to continue:";
  const Case cases[] = {
      {"no spooler", "NO", false, nullptr, "6<ret>1<ret>kx",
       printer_fault + not_printed + "no print spooler was found (lp or lpr)" + still_there,
       "fwgt: earlier in this run: the report ALPHAPRN.FWX was not printed: no print spooler was found (lp or lpr)\n"},
      {"the spooler's own message", "NO", false,
       spooler("echo 'lp: Error - Scheduler is not running.' >&2; exit 1\n"), "6<ret>1<ret>kx",
       printer_fault + not_printed + "lp: Error - Scheduler is not running." + still_there,
       "fwgt: earlier in this run: the report ALPHAPRN.FWX was not printed: lp: Error - Scheduler is not running.\n"},
      {"a spooler that never answers", "NO", false, spooler("exec sleep 60\n"), "6<ret>1<ret>kx",
       printer_fault + not_printed + "lp gave no answer within 300 milliseconds and was stopped" +
           still_there,
       "fwgt: earlier in this run: the report ALPHAPRN.FWX was not printed: lp gave no answer "
       "within 300 milliseconds and was stopped\n"},
      {"a device that cannot be written", "NO", false,
       [](RunHost& h) {
         // Short, so that the cause fits one row whatever the test directory's number.
         h.dos.set_printer(printer::Printer::ToDevice(h.dos.paths().current_dir() / "n/p"));
       },
       "6<ret>1<ret>kx",
       printer_fault + not_printed +
           "cannot open FWGT_LPT1 {dir}/n/p: No such file or directory" + still_there,
       "fwgt: earlier in this run: the report ALPHAPRN.FWX was not printed: cannot open FWGT_LPT1 {dir}/n/p: "
       "No such file or directory\n"},
      {"the previous report not kept", "YES", true, nullptr, "6<ret>2<ret>kx",
       "File creation error\n        0 file(s) copied\n\n"
       "The previous report was not copied to ALPHAPRN.BAK:\n"
       "{dir}/alphaprn.bak: the file is read-only\n"
       "The new report will replace it in ALPHAPRN.FWX.\nHit any key to continue:",
       "fwgt: earlier in this run: the previous report was not copied to ALPHAPRN.BAK: {dir}/alphaprn.bak: the file "
       "is read-only\n"},
      {"no previous report to keep", "YES", false, nullptr, "6<ret>2<ret>x", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", SetupWith(c.backup));
    dir.Write("ALPHA.FWX", DataFile(3));
    if (c.previous_report) {
      dir.Write("alphaprn.fwx", kOldReport);
      dir.Write("alphaprn.bak", "older");
      ::chmod((dir / "alphaprn.bak").c_str(), 0444);
    }
    const RunResult r = RunProgramIn(dir.path(), c.keys, "", c.prepare);
    const std::string d = dir.path().string();
    // The keys must come out exactly even. In the case without a message, an unexpected one would
    // swallow the x and leave the main menu without input.
    EXPECT_FALSE(r.input_ran_out);
    EXPECT_EQ(0u, r.keys_left);
    const auto with_dir = [&](std::string text) {
      // The 5 is the length of "{dir}". The search starts over from the front after a replacement,
      // so it ends only because the directory's path does not itself contain the mark.
      for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, d);
      return text;
    };
    EXPECT_EQ(with_dir(c.report), r.report);
    if (!c.rows.empty()) {
      // Guards the index below, which would wrap around to a huge number with fewer than two
      // waits.
      ASSERT_GE(r.waits.size(), 2u);
      const console::Screen& told = r.waits[r.waits.size() - 2];  // the last is the main menu
      const std::string rows = with_dir(c.rows);
      // The message is anchored at the bottom row, 25. Without a spooler the text has six newlines
      // and thus seven rows, so the comparison starts at row 19.
      const int first = 25 - static_cast<int>(std::count(rows.begin(), rows.end(), '\n'));
      EXPECT_EQ(rows, Rows(told, first, 25)) << told.ToText();
    }
    EXPECT_EQ(ReportOf(Names(3), 0, 11), dir.Read("alphaprn.fwx"));
    if (c.previous_report) {
      EXPECT_EQ("older", dir.Read("alphaprn.bak"));
    }
  }
}

// The refused answers sound the bell once each.
TEST(PrintScenarioTest, RefusedAnswersSoundTheBell) {
  TempDir dir;
  dir.Write("setup.fwx", SetupWith());
  dir.Write("ALPHA.FWX", DataFile(201));
  // The count runs on through the whole run: 5 at the list question makes 1, 5 at the destination
  // makes 2, and 31 blank lines makes 3. The last needs the 201 names, since one page brings no
  // such question.
  const auto [keys, looks] = SplitLooks("65<look>15<look>2<ret>31<ret><look>x");
  const RunResult r = RunProgramIn(dir.path(), keys);
  EXPECT_EQ(1, LookedAt(r, looks, 0).bell_count());
  EXPECT_EQ(2, LookedAt(r, looks, 1).bell_count());
  EXPECT_EQ(3, LookedAt(r, looks, 2).bell_count());
}

}  // namespace
}  // namespace fwgt::testing
