// Main-menu choice 1 and /U run whole, in-process: the usage log against the last entry,
// the merge and its duplicates, the extension pass, name repair and the capacity.

#include <gtest/gtest.h>

#include "scenario_case.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

// Checks update runs by their results: given data files, a usage log and keys or a command tail go
// in, and the screen rows and rewritten lists that come out are compared. Tests fill Scenario
// values from the builders DataFileBytes, Log, Got and Sorting, then hand them to CheckScenario.
// Menu runs start with the key 1, and their screens are numbered by the <look> marks among the
// keys, so check 0 reads the first mark and check 1 the second. Runs with the tail /U take no keys
// and are judged by kEndScreen. Expected rows are exact text, so dots, blank rows and counts in
// them are part of what is tested.
const std::string kTitle = UpdateTitle();

// Two of these cases turn on how the log is cut up. The comma in the X.ZIP line leaves its receive
// and its "success" in different fields, so X.ZIP is not taken, while the field after "junk," is a
// whole receive and C.ZIP is. In the Ctrl-Z case B.ZIP stands after the noisy line and still
// counts, giving 2 names and the time 134700.
TEST(UpdateScenarioTest, LogEntriesAgainstTheLastEntry) {
  // Dates and times are numbers written as YYMMDD and HHMMSS with leading zeros gone: 950314 and
  // 134502 mean 14 March 1995, 13:45:02, and 101 with 1 means 1 January 2000, 00:00:01. As plain
  // numbers 101 is less than 991231, so the two year 2000 cases fail if the dates are compared
  // without regard to the century. A line in the same second as the last entry counts as old:
  // 13:45:02 is passed over and 13:45:03 is taken.
  const Scenario cases[] = {
      {"only the line after the last entry's second counts",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP"})},
        {"TM.USE",
         Log({Got("13:45:02", "03-14-95", "OLD.ZIP"), Got("13:45:03", "03-14-95", "NEW.ZIP")})}},
       "1<look>x",
       {{0, 1,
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
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(101, 1, {"A.ZIP", "Y2K.ZIP"})}},
       "/U"},
      {"nothing new ends an unattended run with count 0",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(101, 1, {"A.ZIP", "Y2K.ZIP"})},
        {"TM.USE",
         Log({Got("00:00:01", "01-01-00", "Y2K.ZIP"), Got("23:59:59", "12-31-99", "LATE.ZIP")})}},
       "",
       {{kEndScreen, 7, ClosingResult(0)}},
       {},
       "/U"},
      {"a comma makes two fields, each examined as a line",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {})},
        {"TM.USE", Log({"13:45:03 03-14-95  Receive X.ZIP Zmodem, 12345 cps  success",
                        "junk," + Got("13:45:04", "03-14-95", "C.ZIP")})}},
       "",
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134504, {"C.ZIP"})}},
       "/U"},
      {"a Ctrl-Z of line noise ends nothing; the Ctrl-Z bytes that pad the log end it",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, {}) + "\x1A\x1A"},
        {"TM.USE",
         Log({Got("13:45:03", "03-14-95", "A.ZIP"), "13:46:00 03-14-95  Connect 2400 \x1A~\x1A{",
              Got("13:47:00", "03-14-95", "B.ZIP")}) +
             std::string(300, '\x1A')}},
       "",
       {{kEndScreen, 7, ClosingResult(2)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134700, {"A.ZIP", "B.ZIP"})}},
       "/U"},
      {"an empty name, a lower-case name, a failed receive and a restricted name",
       {{"setup.fwx",
         [] {
           // The lambda is called on the spot, because a Setup must be changed before its bytes
           // can stand in the initializer.
           auto s = Sorting(false);
           // The restriction keeps MAIL.QWK out. The expected time is 100001, from game.zip, and
           // not 100003: a failed or restricted receive does not move the last entry forward.
           s.restrictions = {"-QWK"};
           return s.Bytes();
         }()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", Log({Got("10:00:00", "03-14-95", ""), Got("10:00:01", "03-14-95", "game.zip"),
                        LogLine("10:00:02", "03-14-95", "Receive", "BAD.ZIP", "aborted"),
                        Got("10:00:03", "03-14-95", "MAIL.QWK")})}},
       "",
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 100001, {"GAME.ZIP"})}},
       "/U"},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// A list's new date and time come from the newest line taken, even when the merge then drops that
// name. In the third case A.ZIP is already recorded, so the count is 0, yet the header moves from
// 950101 to 950314, 90000. Otherwise the next run would meet the same line as new again.
TEST(UpdateScenarioTest, MergeAndDuplicates) {
  // The dots after "alphabetically" are one for a new name and one for the pass: 2 new names give
  // three, 3 give four. The number on a duplicate's line is what is left after its removal, so 3
  // new names with D.ZIP and B.ZIP dropped show 2 and then 1. The closing prompt stands on row 11
  // in the case with two duplicates, against row 8 in the plain run of the first test.
  const Scenario cases[] = {
      {"two new names into two records: two placing dots and one pass",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"})},
        {"TM.USE",
         Log({Got("09:00:00", "03-14-95", "Z.ZIP"), Got("09:30:15", "03-14-95", "B.ZIP")})}},
       "1<look>x",
       {{0, 4, "Sorting 2 records on disk plus 2 new entries alphabetically..."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 93015, {"A.ZIP", "B.ZIP", "C.ZIP", "Z.ZIP"})}}},
      {"two duplicates are reported D before B, counting down",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "B.ZIP", "D.ZIP"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP"), Got("09:00:01", "03-14-95", "D.ZIP"),
                        Got("09:00:02", "03-14-95", "E.ZIP")})}},
       "1<look>x",
       {{0, 3,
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
       {{kEndScreen, 7, ClosingResult(0)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP"})}},
       "/U"},
      {"a name twice in the log is recorded once",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"Z.ZIP"})},
        {"TM.USE",
         Log({Got("09:00:00", "03-14-95", "A.ZIP"), Got("09:00:01", "03-14-95", "A.ZIP")})}},
       "1<look>x",
       {{0, 4,
         "Sorting 1 records on disk plus 2 new entries alphabetically...\n\n" +
             DuplicateLine("A.ZIP", 1)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90001, {"A.ZIP", "Z.ZIP"})}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// A name with letters beyond ASCII is one record whatever wrote it: a Linux program's UTF-8
// log and the DOS program's code page 437 log reach the bytes the keyboard hands (é 0x82,
// ñ 0xA4, ü 0x81), upper-cased from a to z only, as a typed name is.
TEST(UpdateScenarioTest, LettersBeyondAsciiAreOneRecordWhateverWroteTheLog) {
  // A hex escape in a literal takes in every hex digit that follows it, so a letter from a to f
  // straight after one would be swallowed. The names here have a dot or a letter outside that
  // range next; keep to that when adding one.
  const std::string typed = "CAF\x82.ZIP";  // as choice 4 stored it from the keyboard
  // The order is the sorted one, C before M before N. With ZIP as the only extension, sorting by
  // extension gives the same order, so one list serves as the expected content of both files.
  const std::vector<std::string> recorded = {typed, "M\x81SLI.ZIP", "NI\xA4O.ZIP"};
  // Both logs get the same three times, so only the bytes of the names differ between them, and
  // the newest, 09:00:02, is the 90002 expected in both files.
  auto log_of = [](const char* cafe, const char* nino, const char* musli) {
    return Log({Got("09:00:00", "03-14-95", cafe), Got("09:00:01", "03-14-95", nino),
                Got("09:00:02", "03-14-95", musli)});
  };
  // Here é, ñ and ü take two bytes apiece, C3 A9, C3 B1 and C3 BC, where the log below has the
  // single bytes 82, A4 and 81.
  const std::string linux_log = log_of("caf\xC3\xA9.zip", "ni\xC3\xB1o.zip", "m\xC3\xBCsli.zip");
  const std::string dos_log = log_of("caf\x82.zip", "ni\xA4o.zip", "m\x81sli.zip");
  std::vector<Scenario> cases;
  // Both writers must lead to the same screen and the same file bytes, so the expectations are
  // written once and only the title and the log vary.
  for (const auto& [writer, log] :
       {std::pair{"a Linux program", linux_log}, std::pair{"the DOS program", dos_log}}) {
    // The screen read is that of the extension pass, the last one drawn: 1 record plus 3 names, of
    // which the typed one is a duplicate, leaves 2. Its five dots are one more than the
    // alphabetical pass shows for three names.
    cases.push_back({std::string(writer) + "'s log: the typed name is a duplicate",
                     {{"setup.fwx", Sorting(true).Bytes()},
                      {"ALPHA.FWX", DataFileBytes(950101, 0, {typed})},
                      {"EXTEN.FWX", DataFileBytes(950101, 0, {typed})},
                      {"TM.USE", log}},
                     "1<look>x",
                     {{0, 4,
                       "Sorting 1 records on disk plus 3 new entries by extension.....\n\n" +
                           DuplicateLine(typed, 2)}},
                     {{"ALPHA.FWX", DataFileBytes(950314, 90002, recorded)},
                      {"EXTEN.FWX", DataFileBytes(950314, 90002, recorded)}}});
  }
  // The name has eight letters, a dot and three more, 12 in all, but ñ makes it 13 bytes. Measured
  // in bytes it would bring up the repair dialog, and this run has no keys to answer with.
  cases.push_back({"twelve letters in thirteen bytes of UTF-8 are no long name",
                   {{"setup.fwx", Sorting(false).Bytes()},
                    {"ALPHA.FWX", DataFileBytes(0, 0, {})},
                    {"TM.USE", Log({Got("09:00:00", "03-14-95", "ni\xC3\xB1oabcd.zip")})}},
                   "",
                   {{kEndScreen, 7, ClosingResult(1)}},
                   {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"NI\xA4OABCD.ZIP"})}},
                   "/U"});
  for (const Scenario& s : cases) CheckScenario(s);

  // A character DOS has no letter for is asked about, never stored: the log's own letters
  // stand below the prompt, which "?" stands for in the message, until the answer is in; an
  // answer that holds such a letter is no file name.
  CheckScenario({"a name in letters DOS has not",
                 {{"setup.fwx", Sorting(false).Bytes()},
                  {"ALPHA.FWX", DataFileBytes(0, 0, {})},
                  {"TM.USE", Log({Got("09:00:00", "03-14-95", "\xE6\x97\xA5\xE6\x9C\xAC.zip")})}},
                 "1<look><nodos><nodos>.zip<ret><look>nihon.zip<ret>x",
                 {{0, 3,
                   "Analyzing ALPHA.FWX and TM.USE ... |\n\n\n"
                   "??.ZIP is either illegal or too long to be a filename.\n\n"
                   "Please rename it, or hit <Enter> to remove it:\n\n"
                   "In the log: <U+65E5><U+672C>.ZIP",
                   8, 48},
                  {1, 9, "That's not a filename.  Try again:\n"}},
                 {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"NIHON.ZIP"})}}});
}

// The two lists keep last entries of their own, so one can be behind the other and catch up alone.
// The last case has names newer than ALPHA.FWX in its log, but with EXTEN.FWX missing it expects
// status 1 and no changed file, so the alphabetical list must not be written first.
TEST(UpdateScenarioTest, ExtensionPass) {
  // B.ZIP comes twice on purpose: three names are taken and the merge into an empty list drops
  // one, which gives the count of 2.
  const std::string log =
      Log({Got("09:00:00", "03-14-95", "B.ZIP"), Got("09:00:01", "03-14-95", "A.ARC"),
           Got("09:00:02", "03-14-95", "B.ZIP")});
  // When both passes take names, the count is 3 taken by the alphabetical pass less 1 duplicate in
  // the extension merge, which is 2, although ALPHA.FWX gains only A.ARC. The order by extension
  // puts README, which has none, before ARC and ZIP.
  const Scenario cases[] = {
      {"a fresh EXTEN.FWX catches up while an up-to-date ALPHA.FWX is left alone",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1<look>x",
       {{0, 1,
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
       {{kEndScreen, 7, ClosingResult(2)}},
       {{"EXTEN.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})}},
       "/U"},
      {"both passes take names: the count is the alphabetical pass's less the extension "
       "merge's duplicates",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"README"})},
        {"TM.USE", log}},
       "",
       {{kEndScreen, 7, ClosingResult(2)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90002, {"README", "A.ARC", "B.ZIP"})}},
       "/U"},
      {"nothing new in either file ends in the report, with the restriction count",
       {{"setup.fwx",
         [] {
           // The report's "2 restrictions" is the length of this list. No name in the log ends in
           // QWK or REP; nothing is new because the newest line, 09:00:02, equals the last entry
           // of both files.
           auto s = Sorting(true);
           s.restrictions = {"-QWK", "-REP"};
           return s.Bytes();
         }()},
        {"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"TM.USE", log}},
       "1<look>x",
       {{0, 3,
         "Analyzing EXTEN.FWX and TM.USE\n\n"
         "No log entries in TM.USE\n"
         "indicate that any downloads have been made\n"
         "since FWGT's records were last updated.\n\n"
         "Or, no new downloads in TM.USE\n"
         "can get by the 2 restrictions specified in\n"
         "the Configuration Setup menu.\n\n"
         "Hit any key to continue:"}}},
      {"nothing new in either file ends a /U run with count 0",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90002, {"A.ARC", "B.ZIP"})},
        {"TM.USE", log}},
       "",
       {{kEndScreen, 7, ClosingResult(0)}},
       {},
       "/U"},
      {"a missing EXTEN.FWX stops the run before the log is read",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {})},
        {"TM.USE", log}},
       "",
       {{kEndScreen, 3, "ERROR: File not found."}},
       {},
       "/U",
       1},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// Many long lines after both lists' last entries: the alphabetical pass's one reading keeps
// them all for the extension pass, which takes the same names.
TEST(UpdateScenarioTest, ExtensionPassTakesManyLongLinesFromTheOneReading) {
  // New downloads, each a field as long as a field keeps, more than a megabyte of them.
  constexpr int kLines = 4300;
  std::string log;
  std::vector<std::string> names;
  // Holds for 0 to 99 only; from 100 on the first character would no longer be a digit.
  auto two_digits = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  for (int i = 0; i < kLines; ++i) {
    // One second apart from 09:00:00. The last line, i = 4299, gives 9 + 1 hours, 71 % 60 = 11
    // minutes and 39 seconds, which is the 101139 expected below.
    const std::string time =
        two_digits(9 + i / 3600) + ":" + two_digits(i / 60 % 60) + ":" + two_digits(i % 60);
    // Four digits with leading zeros, N0000.ZIP to N4299.ZIP, make the order of the log the sorted
    // order too, so the names can be used as the expected records without sorting. It also rules
    // out duplicates.
    const std::string name = "N" + two_digits(i / 100) + two_digits(i % 100) + ".ZIP";
    names.push_back(name);
    const std::string line = LogLine(time, "03-14-95", "Receive", name + " " + std::string(190, 'z'),
                                     "success");
    // The length depends on LogLine's layout, so it is checked here rather than assumed. With CR
    // LF a line takes 256 bytes, and 4300 of them make 1,100,800.
    ASSERT_EQ(254U, line.size());
    log += line + "\r\n";
  }
  // One extension throughout means both lists hold the same names in the same order.
  const std::string both = DataFileBytes(950314, 101139, names);
  CheckScenario({"4300 lines of 254 characters",
                 {{"setup.fwx", Sorting(true).Bytes()},
                  {"ALPHA.FWX", DataFileBytes(0, 0, {})},
                  {"EXTEN.FWX", DataFileBytes(0, 0, {})},
                  {"TM.USE", log}},
                 "",
                 {{kEndScreen, 7, ClosingResult(kLines)}},
                 {{"ALPHA.FWX", both}, {"EXTEN.FWX", both}},
                 "/U"});
}

// A field keeps 255 characters, but a line longer than that is a download or not by its own
// end: a line of 301 characters that ends in "success" is taken, and one whose characters
// 249 to 255 spell "success" but whose line ends in "aborted" is not. Both kinds stand once
// inside the log's first read and once across its end, in both passes.
TEST(UpdateScenarioTest, LongLineCountsByItsEnd) {
  // The line is built to fixed places: padding up to 248, seven characters of at_255 up to 255, 39
  // dots up to 294, and seven characters of result up to 301. Both texts must therefore be seven
  // characters long.
  auto long_line = [](const char* time, const std::string& name, const char* at_255,
                      const char* result) {
    std::string line = LogLine(time, "03-14-95", "Receive", name, "");
    // The start of the line must not exceed 248 characters, or the unsigned subtraction wraps
    // round to a huge length.
    line += std::string(248 - line.size(), '.') + at_255 + std::string(39, '.') + result;
    EXPECT_EQ(301U, line.size());
    return line;
  };
  std::string log = Log({long_line("09:00:00", "LONG1.ZIP", ".......", "success"),
                         long_line("09:00:01", "CUT1.ZIP", "success", "aborted")});
  // Short lines up to a line that straddles the end of the first 64 KiB read.
  const std::string filler = LogLine("08:00:00", "03-14-95", "Connect", "BBS", "") + "\r\n";
  while (log.size() + filler.size() < 65536 - 100) log += filler;
  // The filling stops below 65436 bytes, so LONG2's line begins before byte 65536, and its 303
  // bytes with CR LF reach past it as long as a filler line is shorter than 203 bytes. A change to
  // the filler or to the margin of 100 can move the line off the boundary without making the test
  // fail.
  log += Log({long_line("09:00:02", "LONG2.ZIP", ".......", "success"),
              long_line("09:00:03", "CUT2.ZIP", "success", "aborted")});
  // The time is that of LONG2.ZIP. CUT2.ZIP is a second later, so 90003 here would mean that its
  // early "success" had been believed.
  const std::string both = DataFileBytes(950314, 90002, {"LONG1.ZIP", "LONG2.ZIP"});
  CheckScenario({"four lines of 301 characters",
                 {{"setup.fwx", Sorting(true).Bytes()},
                  {"ALPHA.FWX", DataFileBytes(0, 0, {})},
                  {"EXTEN.FWX", DataFileBytes(0, 0, {})},
                  {"TM.USE", log}},
                 "",
                 {{kEndScreen, 7, ClosingResult(2)}},
                 {{"ALPHA.FWX", both}, {"EXTEN.FWX", both}},
                 "/U"});
}

// Answers are typed as keys, so the keys must match the number of questions: a case with sorting
// on needs an answer for the alphabetical pass and another for the extension pass. The answers may
// differ, and then the two lists hold different names, NEW.ZIP and OTHER.ZIP.
TEST(UpdateScenarioTest, NameRepair) {
  // Twelve letters stand before the dot where a DOS name has room for eight, so this one line is
  // enough to bring up the dialog.
  const std::string log = Log({Got("09:00:00", "03-14-95", "LONGFILENAME.ZIP")});
  // Read from row 3, this puts the message on row 6 and the prompt on row 8. That holds when the
  // long name is the first field of the log; later fields can put it one row higher.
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
       "1<look>new.zip<ret><look>other.zip<ret>x",
       {{0, 3, dialog},
        {1, 3,
         "Analyzing EXTEN.FWX and TM.USE ... |\n\n\n"
         "LONGFILENAME.ZIP is either illegal or too long to be a filename."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"NEW.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90000, {"OTHER.ZIP"})}}},
      {"after thirty other lines the glyph has turned, and the dialog starts from its place",
       {{"setup.fwx", Sorting(true).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE",
         [&log] {
           std::string sent;
           // Starting at 10 gives two-digit seconds without padding. The thirty lines make the
           // long name field 31, by which time the glyph is "/".
           for (int i = 10; i < 40; ++i) {
             const std::string second = std::to_string(i);
             // These lines add no names because they are sends. Their time does not keep them out,
             // since both lists start at date 0 and anything is newer. "Send" is padded to the
             // width of "Receive".
             sent += LogLine("08:00:" + second, "03-14-95", "Send   ", "A" + second + ".ZIP",
                             "success") +
                     "\r\n";
           }
           return sent + log;
         }()}},
       "1<look>new.zip<ret><look>other.zip<ret>x",
       {{0, 3,
         "Analyzing ALPHA.FWX and TM.USE ... /\n\n"
         "LONGFILENAME.ZIP is either illegal or too long to be a filename.\n\n"
         "Please rename it, or hit <Enter> to remove it:"},
        {1, 3,
         "Analyzing EXTEN.FWX and TM.USE ... /\n\n"
         "LONGFILENAME.ZIP is either illegal or too long to be a filename."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"NEW.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950314, 90000, {"OTHER.ZIP"})}}},
      {"a long answer repeats the dialog; a bad one asks again; a trailing dot goes",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1ABCDEFGHIJ.ZIP<ret>a..b<ret>.x<ret><look>file.<ret>x",
       {{0, 8,
         "Please rename it, or hit <Enter> to remove it: ABCDEFGHIJ.ZIP\n\n\n"
         "ABCDEFGHIJ.ZIP is either illegal or too long to be a filename.\n\n"
         "Please rename it, or hit <Enter> to remove it: a..b\n"
         "That's not a filename.  Try again: .x\n"
         "That's not a filename.  Try again:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"FILE"})}}},
      {"a comma in a quoted answer is refused: the record would read back as two",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1\"q,r\"<ret><look>qr.zip<ret>x",
       {{0, 8,
         "Please rename it, or hit <Enter> to remove it: \"q,r\"\n"
         "That's not a filename.  Try again:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"QR.ZIP"})}}},
      {"a name beginning with a double quote is asked about, so the records after it survive",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "\"B.ZIP")})}},
       "1<look>b.zip<ret>x",
       {{0, 5, "\"B.ZIP is either illegal or too long to be a filename."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP", "C.ZIP"})}}},
      {"a tab inside a name is asked about, since DOS names hold no control characters",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "TAB\tB.ZIP")})}},
       "1<look>tabb.zip<ret>x",
       {{0, 5, "TAB\tB.ZIP is either illegal or too long to be a filename."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "TABB.ZIP"})}}},
      {"Enter alone drops the name: nothing new",
       {{"setup.fwx", Sorting(false).Bytes()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"TM.USE", log}},
       "1<ret><look>x",
       {{0, 3, "Analyzing ALPHA.FWX and TM.USE\n\n\n\nData update completed.  Hit any key:"}}},
      {"a long log name puts the glyph on row 4",
       {{"setup.fwx",
         [] {
           auto s = Sorting(false);
           // The length is chosen to the column. "Analyzing ALPHA.FWX and " is 24 characters, this
           // path 44, "\TM.USE" 7 and " ..." 4, which makes 79; a blank fills column 80 and the
           // glyph falls on the next row. A shorter path would leave it on row 3.
           s.log_path = "LOGS_OF_THE_COMMUNICATIONS_PROGRAM_KEPT_HERE";
           return s.Bytes();
         }()},
        {"ALPHA.FWX", DataFileBytes(0, 0, {})},
        {"LOGS_OF_THE_COMMUNICATIONS_PROGRAM_KEPT_HERE/TM.USE", log}},
       "1<look><ret>x",
       {{0, 3,
         "Analyzing ALPHA.FWX and LOGS_OF_THE_COMMUNICATIONS_PROGRAM_KEPT_HERE\\TM.USE ...\n"
         "|\n\n\nLONGFILENAME.ZIP is either illegal or too long to be a filename."}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// The cursor stays at the glyph's place between glyphs, so the dialog's two new lines start
// there, or on the row below when the glyph was drawn for the same field.
TEST(UpdateScenarioTest, RepairDialogStartsFromTheIndicator) {
  // The rows stand on both sides of the points where the glyph is drawn, fields 1 and 26. There
  // the message is expected on row 6; at 2, 3, 25 and 27, where the old glyph still stands, on row
  // 5.
  struct Case {
    int field;  // the long name's place in the log
    char glyph;
    int message_row;
  } cases[] = {{1, '|', 6}, {2, '|', 5}, {3, '|', 5}, {25, '|', 5}, {26, '/', 6}, {27, '/', 5}};
  for (const Case& c : cases) {
    std::string log;
    for (int i = 1; i < c.field; ++i) {
      // Aborted receives fill the places before the long name: they are counted as fields but
      // bring no name and no dialog of their own.
      log += LogLine("09:00:00", "03-14-95", "Receive", "F.ZIP", "aborted") + "\r\n";
    }
    log += Log({Got("09:00:01", "03-14-95", "LONGFILENAME.ZIP")});
    // The text starts on row 3, so the message needs message_row - 3 line ends before it: three
    // for row 6, two for row 5.
    std::string rows = std::string("Analyzing ALPHA.FWX and TM.USE ... ") + c.glyph +
                       std::string(c.message_row - 3, '\n') +
                       "LONGFILENAME.ZIP is either illegal or too long to be a filename.";
    SCOPED_TRACE(c.field);
    // Enter alone drops the name, so no changed file is listed and only the place of the dialog is
    // tested.
    CheckScenario({"the dialog at field " + std::to_string(c.field),
                   {{"setup.fwx", Sorting(false).Bytes()},
                    {"ALPHA.FWX", DataFileBytes(0, 0, {})},
                    {"TM.USE", log}},
                   "1<look><ret>x",
                   {{0, 3, rows}}});
  }
}

// After a dialog the screen is drawn anew, and the next field puts the cursor back at the
// glyph's place on row 3: a second dialog stands where the first did.
TEST(UpdateScenarioTest, ASecondDialogStandsWhereTheFirstDid) {
  const std::string analyzing = "Analyzing ALPHA.FWX and TM.USE ...";
  // The prompt is 46 characters and a blank, which puts the cursor at column 48. With the message
  // on row 5 the prompt is on row 7, the 7, 48 checked for both dialogs.
  auto dialog = [](const std::string& name) {
    return name + " is either illegal or too long to be a filename.\n\n"
                  "Please rename it, or hit <Enter> to remove it:";
  };
  // GOOD.ZIP takes field 1, where the glyph is drawn, so the first bad name meets a standing
  // glyph. The second dialog's row 3 has no glyph, because the redrawn screen leaves it out and
  // field 3 draws none.
  CheckScenario({"GOOD.ZIP, then two names that need repair",
                 {{"setup.fwx", Sorting(false).Bytes()},
                  {"ALPHA.FWX", DataFileBytes(0, 0, {})},
                  {"TM.USE", Log({Got("09:00:00", "03-14-95", "GOOD.ZIP"),
                                  Got("09:00:01", "03-14-95", "BADNAME12345.ZIP"),
                                  Got("09:00:02", "03-14-95", "ALSOBAD12345.ZIP")})}},
                 "1<look>a.zip<ret><look>b.zip<ret>x",
                 {{0, 3, analyzing + " |\n\n" + dialog("BADNAME12345.ZIP"), 7, 48},
                  {1, 3, analyzing + "\n\n" + dialog("ALSOBAD12345.ZIP"), 7, 48}},
                 {{"ALPHA.FWX", DataFileBytes(950314, 90002, {"A.ZIP", "B.ZIP", "GOOD.ZIP"})}}});
}

// The limit is tested against records plus names taken, before duplicates are removed. In the
// first case 1 + 2 = 3 exceeds 2, although the merged list would hold just A.ZIP and B.ZIP, and no
// file is to change.
TEST(UpdateScenarioTest, CapacityWhileReadingTheLog) {
  // In the other two cases the alphabetical pass fits, 1 + 1 = 2, and the extension pass does not,
  // 2 + 1 = 3. ALPHA.FWX is then expected with its new name and date while EXTEN.FWX stays as it
  // was, so the lists end out of step. Under /U the alert comes without the line asking for a key,
  // and the status is 1.
  const Scenario cases[] = {
      {"a name the merge would drop as a duplicate still takes a slot",
       {{"setup.fwx", CapacityTwo(false)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"})},
        {"TM.USE",
         Log({Got("09:00:00", "03-14-95", "A.ZIP"), Got("09:00:01", "03-14-95", "B.ZIP")})}},
       "1<look>x",
       {{0, 6,
         "The current data file capacity has been exceeded.\n\n"
         "Choose Configuration Setup from the Main Menu to allow for more records.\n\n"
         "Hit any key to continue:"}}},
      {"in the extension pass at the menu: the alphabetical file is written all the same, with "
       "the pass's names and last entry, once the alert has been read",
       {{"setup.fwx", CapacityTwo(true)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"X", "Y"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")})}},
       "1<look>x",
       {{0, 6,
         "The current data file capacity has been exceeded.\n\n"
         "Choose Configuration Setup from the Main Menu to allow for more records.\n\n"
         "Hit any key to continue:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})}}},
      {"in the extension pass under /U: the alphabetical file stays written, the run ends",
       {{"setup.fwx", CapacityTwo(true)},
        {"ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"X", "Y"})},
        {"TM.USE", Log({Got("09:00:00", "03-14-95", "B.ZIP")})}},
       "",
       {{kEndScreen, 6,
         "The current data file capacity has been exceeded.\n\n"
         "Choose Configuration Setup from the Main Menu to allow for more records.\n\n\n"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 90000, {"A.ZIP", "B.ZIP"})}},
       "/U",
       1},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}
}  // namespace
}  // namespace fwgt::testing
