/*
 * Tests the log marks through their text form and through the two rules that use them, TakeAfter
 * and MarksAfter. Marks() gives the cases a common start: one list's marks, holding a mark for
 * kDesk and none for kLaptop. Most cases sit in tables run by a loop, with SCOPED_TRACE naming the
 * case that failed. No file is opened: the lines and list states are built in memory.
 */
#include "datafile/log_marks.h"

#include <gtest/gtest.h>

namespace fwgt::datafile {
namespace {

// The two keys share a path and differ only in the machine, so a comparison by path alone would
// mix them up.
const LogKey kDesk{"desk", "/home/me/tm/TM.USE"};
const LogKey kLaptop{"laptop", "/home/me/tm/TM.USE"};

// ALPHA.FWX with 12 records, last entry 14 March 1995 10:00:00, as the marks were written
// with it; the marks began when the list's last entry was 1 March 1995.
ListMarks Marks() { return {{{950314, 100000}, 12}, {950301, 0}, {{kDesk, {950314, 90000}}}}; }

TEST(LogMarksTest, WrittenMarksReadBackAsTheyWere) {
  LogMarks marks;
  marks.alpha = Marks();
  // Holds each kind of byte that needs escaping: a blank, a '%' and a control byte. The '%' before
  // the 2 must itself become %25, giving "%252", or the name would read back wrongly. The \x01
  // escape ends at the T, which is no hex digit.
  marks.alpha->marks.push_back({{"my laptop%2", "/mnt/a b/\x01TM.USE"}, {991231, 235959}});
  // A list with marks that are all zero and name no log still gets its line, and must read back as
  // present, not as a list without marks.
  marks.exten = ListMarks{{{0, 0}, 0}, {0, 0}, {}};
  const std::vector<std::string> lines = FormatMarks(marks);
  EXPECT_EQ((std::vector<std::string>{
                "FetchwrightCompendium log marks",
                "list ALPHA.FWX 950314 100000 12 950301 0",
                "mark ALPHA.FWX 950314 90000 desk /home/me/tm/TM.USE",
                "mark ALPHA.FWX 991231 235959 my%20laptop%252 /mnt/a%20b/%01TM.USE",
                "list EXTEN.FWX 0 0 0 0 0",
            }),
            lines);
  EXPECT_EQ(marks, ParseMarks(lines));
}

// In the last case one mark survives out of six. The first comes before its list's line, the
// second has five words in place of six, and the others fail on "-9", on "%2" with a digit short
// and on "%zz". The EXTEN.FWX line has five words where seven are needed, so that list stays
// without marks.
TEST(LogMarksTest, WhatCannotBeReadIsPassedBy) {
  const struct {
    const char* title;
    std::vector<std::string> lines;
    LogMarks marks;
  } cases[] = {
      {"no file", {}, {}},
      {"another file's first line",
       {"FetchwrightCompendium v3.01", "list ALPHA.FWX 950314 100000 12 950301 0"},
       {}},
      {"a mark before its list's line, a list of another name, words missing or bad",
       {"FetchwrightCompendium log marks", "mark ALPHA.FWX 950314 90000 desk /home/me/tm/TM.USE",
        "list TEMP.FWX 950314 100000 12 950301 0", "list ALPHA.FWX 950314 100000 12 950301 0",
        "mark ALPHA.FWX 950314 90000 desk", "mark ALPHA.FWX 950314 -9 desk /x",
        "mark ALPHA.FWX 950314 90000 desk /x%2", "mark ALPHA.FWX 950314 90000 desk /x%zz",
        "mark ALPHA.FWX 950314 90000 desk /home/me/tm/TM.USE", "list EXTEN.FWX 1 2 3"},
       {Marks(), std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.marks, ParseMarks(c.lines));
  }
}

// A log's downloads are taken after its own mark, whatever another machine took since; a log
// without one after the marks' origin; and while the file lacks what the marks were written
// with, or there are none, after the file's own last entry.
TEST(LogMarksTest, EachLogIsTakenAfterItsOwnMark) {
  // Apart from the case without marks, each case starts from Marks(), written with 12 records and
  // a last entry of 950314 100000, and changes the file's state or the log asked about. With 11
  // records the marks no longer count, so even kDesk, which has a mark, gets the file's last
  // entry.
  const struct {
    const char* title;
    std::optional<ListMarks> marks;
    ListState now;
    LogKey log;
    Stamp after;
  } cases[] = {
      {"no marks", std::nullopt, {{950314, 100000}, 12}, kDesk, {950314, 100000}},
      {"the log's own mark", Marks(), {{950314, 100000}, 12}, kDesk, {950314, 90000}},
      {"another machine's log, with no mark yet",
       Marks(),
       {{950314, 100000}, 12},
       kLaptop,
       {950301, 0}},
      {"the same log on another machine is another log",
       Marks(),
       {{950314, 100000}, 12},
       {"laptop", kDesk.path},
       {950301, 0}},
      {"a file grown since, by a copy that keeps no marks",
       Marks(),
       {{950315, 0}, 14},
       kDesk,
       {950314, 90000}},
      {"a file with fewer records than the marks were written with",
       Marks(),
       {{950314, 100000}, 11},
       kDesk,
       {950314, 100000}},
      {"a file with an earlier last entry", Marks(), {{950313, 0}, 12}, kDesk, {950313, 0}},
      // 2000 comes after 1999 in the log's dates.
      {"a last entry of the next century", Marks(), {{100, 0}, 12}, kDesk, {950314, 90000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const Stamp after = TakeAfter(c.marks, c.now, c.log);
    // Date and time are compared apart, so a failure shows which of them is wrong.
    EXPECT_EQ(c.after.date, after.date);
    EXPECT_EQ(c.after.time, after.time);
  }
}

TEST(LogMarksTest, AWriteSetsItsLogsMarkAndKeepsTheOthersThatCount) {
  // The state after the write is the same in all cases and must come back unchanged as the marks'
  // `written`; what varies is the state before it, `was`, which decides whether the old marks
  // count.
  const ListState written{{950314, 100000}, 13};
  const struct {
    const char* title;
    std::optional<ListMarks> marks;
    ListState was;
    LogKey log;
    Stamp taken;
    ListMarks after;
  } cases[] = {
      {"the first marks begin at the file's last entry",
       std::nullopt,
       {{950314, 90000}, 12},
       kDesk,
       {950314, 100000},
       {written, {950314, 90000}, {{kDesk, {950314, 100000}}}}},
      {"a log's mark moves on",
       Marks(),
       {{950314, 100000}, 12},
       kDesk,
       {950314, 95000},
       {written, {950301, 0}, {{kDesk, {950314, 95000}}}}},
      {"another log's mark is added",
       Marks(),
       {{950314, 100000}, 12},
       kLaptop,
       {950302, 0},
       {written, {950301, 0}, {{kDesk, {950314, 90000}}, {kLaptop, {950302, 0}}}}},
      {"marks that did not count begin again at the file's last entry",
       Marks(),
       {{950314, 100000}, 10},
       kLaptop,
       {950315, 0},
       {written, {950314, 100000}, {{kLaptop, {950315, 0}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // In the last case `was` has 10 records against the 12 the marks were written with. The kDesk
    // mark is therefore dropped and the origin moves from 950301 to the file's last entry, 950314
    // 100000.
    EXPECT_EQ(c.after, MarksAfter(c.marks, c.was, written, c.log, c.taken));
  }
}

// Past the most marks a list keeps, the mark taken longest ago goes.
TEST(LogMarksTest, TheMarkTakenLongestAgoGoesFirst) {
  ListMarks marks{{{950314, 100000}, 12}, {950301, 0}, {}};
  // Fills the list to its limit with marks of one date and times 0 to 99, which makes m0 the
  // oldest.
  for (std::size_t i = 0; i < kMostMarks; ++i) {
    std::string machine = std::to_string(i);
    machine.insert(machine.begin(), 'm');
    marks.marks.push_back({{machine, "/TM.USE"}, {950302, static_cast<long>(i)}});
  }
  // Moves m0 away from the front, so that dropping the first mark in the vector rather than the
  // oldest would fail the test.
  std::swap(marks.marks[0], marks.marks[7]);
  // kDesk has no mark yet, so one of the 100 must go to make room. The same state is passed as
  // `was` and `written`, so the marks count and are not begun again.
  const ListMarks after = MarksAfter(marks, marks.written, marks.written, kDesk, {950314, 0});
  // An ASSERT, since back() below needs a vector that is not empty.
  ASSERT_EQ(kMostMarks, after.marks.size());
  EXPECT_EQ(kDesk, after.marks.back().log);
  for (const LogMark& m : after.marks) EXPECT_NE("m0", m.log.machine);
}

}  // namespace
}  // namespace fwgt::datafile
