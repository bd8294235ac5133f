#include "print/report_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace fwgt::print {
namespace {

const std::string kStamp = "Date of Last Entry: 3-14-95 at 1:45 p.m.";
const std::string kClosing = "This document was created on 3-07-1996 at 9:41 a.m.";
constexpr dos::DateTime kNow{1996, 3, 7, 9, 41, 30};

// F0001.ZIP, F0002.ZIP ... as 12-character slots.
std::vector<Slot> Names(long count) {
  std::vector<Slot> names;
  for (long i = 1; i <= count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "F%04ld.ZIP", i);
    names.push_back(MakeSlot(name));
  }
  return names;
}

// The report's lines without their CR LF; fails on any other line end or control character.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "the report does not end with CR LF";
      break;
    }
    std::string line = text.substr(start, end - start);
    for (char c : line) {
      if (static_cast<unsigned char>(c) < ' ') ADD_FAILURE() << "control character in: " << line;
    }
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Report(long count, int margin, int blank_lines,
                                std::string_view title = "Alphabetical List.") {
  const std::vector<Slot> names = Names(count);
  return Lines(ReportText({names, title, kStamp, kNow, margin, blank_lines}));
}

// A text whose last character stands in the given column.
std::string Ending(const std::string& left, const std::string& right, std::size_t column) {
  return left + std::string(column - left.size() - right.size(), ' ') + right;
}

TEST(ReportLayoutTest, PagesOfTheWorkedExamples) {
  struct Case {
    long names;
    int margin;
    int blank_lines;
    std::size_t total_lines;
    std::vector<std::size_t> headers;  // the line of each page's header line 1, from 0
    std::size_t end_column;            // where the right-hand header texts end
  } cases[] = {
      {1, 2, 11, 14, {2}, 79},
      {9, 0, 11, 20, {0}, 79},
      {150, 2, 11, 63, {2}, 79},
      {200, 2, 11, 63, {2}, 79},
      {201, 2, 11, 80, {2, 68}, 80},
      {450, 2, 11, 195, {2, 68, 134}, 80},
      {450, 0, 0, 171, {0, 55, 110}, 80},
      {401, 9, 30, 9 + 3 * 55 - 49 + 2 * 30 + 6, {9, 94, 179}, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.names) + " names, margin " + std::to_string(c.margin));
    const std::vector<std::string> lines = Report(c.names, c.margin, c.blank_lines);
    ASSERT_EQ(c.total_lines, lines.size());
    const std::size_t pages = c.headers.size();
    for (int i = 0; i < c.margin; ++i) EXPECT_EQ("", lines[i]);
    for (std::size_t page = 1; page <= pages; ++page) {
      const std::size_t h = c.headers[page - 1];
      const std::string page_text = "Page " + std::to_string(page) + " of " + std::to_string(pages);
      EXPECT_EQ(Ending("FetchwrightCompendium 3.01", page_text, c.end_column), lines[h]);
      EXPECT_EQ(
          Ending(std::to_string(c.names) + " Files in Alphabetical List.", kStamp, c.end_column),
          lines[h + 1]);
      EXPECT_EQ("", lines[h + 2]);
      // The closing line follows the rows and one empty line; then the gap to the next page.
      const std::size_t rows = page < pages ? 50 : std::min<long>(50, c.names - 200 * (page - 1));
      EXPECT_EQ("", lines[h + 3 + rows]);
      EXPECT_EQ(kClosing, lines[h + 4 + rows]);
      const std::size_t gap = page < pages ? c.blank_lines : 6;
      for (std::size_t i = 1; i <= gap; ++i) EXPECT_EQ("", lines[h + 4 + rows + i]);
      if (page < pages) {
        EXPECT_EQ(h + 5 + rows + gap, c.headers[page]);
      }
    }
  }
}

// The page length the printer fits to a sheet is the distance from each header to the next.
TEST(ReportLayoutTest, PageLinesRunFromHeaderToHeader) {
  for (int blank_lines : {0, 11, 15, 30}) {
    const std::vector<std::string> lines = Report(450, 2, blank_lines);
    std::vector<std::size_t> headers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].starts_with("FetchwrightCompendium")) headers.push_back(i);
    }
    ASSERT_EQ(3u, headers.size());
    EXPECT_EQ(ReportPageLines(blank_lines), static_cast<int>(headers[1] - headers[0]));
    EXPECT_EQ(ReportPageLines(blank_lines), static_cast<int>(headers[2] - headers[1]));
  }
  EXPECT_EQ(66, ReportPageLines(11));
}

TEST(ReportLayoutTest, NamesRunDownFourColumns) {
  // A page of 1 to 9 names: one row each, the position and two blanks; slots are written whole.
  EXPECT_EQ("1  F0001.ZIP   ", Report(1, 0, 11)[3]);
  EXPECT_EQ("9  F0009.ZIP   ", Report(9, 0, 11)[11]);
  // Page 2 of 201 names: position 201 alone.
  EXPECT_EQ("201 F0201.ZIP   ", Report(201, 0, 11)[69]);

  // Where each name starts: the positions 100 and 1000 start one column further left than
  // their column, so their names line up with those above them.
  const std::vector<std::string> lines = Report(1200, 0, 0);
  auto row = [&](long page, long r) { return lines[(page - 1) * 55 + 2 + r]; };
  struct Case {
    long page;
    long row;
    const char* name;
    std::size_t column;
  } cases[] = {
      {1, 1, "F0001", 4},   {1, 1, "F0051", 25},  {1, 1, "F0101", 47},  {1, 1, "F0151", 68},
      {1, 10, "F0010", 4},  {1, 50, "F0050", 4},  {1, 50, "F0100", 25}, {1, 50, "F0200", 68},
      {2, 1, "F0201", 5},   {2, 1, "F0251", 26},  {5, 50, "F0950", 47}, {5, 50, "F1000", 68},
      {5, 49, "F0999", 68}, {6, 1, "F1001", 6},   {6, 1, "F1051", 27},  {6, 1, "F1101", 48},
      {6, 1, "F1151", 69},  {6, 50, "F1200", 69},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.column, row(c.page, c.row).find(c.name) + 1) << c.name;
  }
  // The widest row ends in column 80 with the last slot's trailing blanks.
  EXPECT_EQ(80u, row(6, 1).size());
  EXPECT_EQ("ZIP   ", row(6, 1).substr(74));

  // A last page of 2 columns: fifty rows, each ending with its last entry of the list.
  const std::vector<std::string> two = Report(260, 0, 0);
  EXPECT_EQ("201 F0201.ZIP" + std::string(8, ' ') + "251 F0251.ZIP   ", two[55 + 3]);
  EXPECT_EQ("210 F0210.ZIP" + std::string(8, ' ') + "260 F0260.ZIP   ", two[55 + 12]);
  EXPECT_EQ("211 F0211.ZIP   ", two[55 + 13]);
  EXPECT_EQ("250 F0250.ZIP   ", two[55 + 52]);
  EXPECT_EQ("", two[55 + 53]);
  // Of 3 and 4 columns: the last column stops at the end of the list.
  EXPECT_EQ(std::string::npos, Report(150, 0, 0)[3].find("F0151"));
  const std::vector<std::string> four = Report(151, 0, 0);
  EXPECT_EQ(68u, four[3].find("F0151") + 1);
  EXPECT_EQ(std::string::npos, four[4].find("F0152"));
  EXPECT_EQ(47u, four[52].find("F0150") + 1);
}

TEST(ReportLayoutTest, HeadersOfLongReportsAndTheExtensionList) {
  std::vector<std::string> lines = Report(2400, 0, 11, "Extension List.");
  EXPECT_EQ(Ending("FetchwrightCompendium 3.01", "Page 1 of 12", 80), lines[0]);
  const std::string page10 = lines[9 * 66];
  EXPECT_EQ("Page 10 of 12", page10.substr(67));
  EXPECT_EQ(80u, page10.size());
  EXPECT_EQ(Ending("2400 Files in Extension List.", kStamp, 80), lines[9 * 66 + 1]);
  EXPECT_EQ(Ending("FetchwrightCompendium 3.01", "Page 12 of 12", 80), lines[11 * 66]);
}

// An empty list is reported as the first page of a longer report, with no rows, counting one
// page rather than "Page 1 of 0": its right-hand texts end in column 80.
TEST(ReportLayoutTest, EmptyListIsAFirstPageWithoutRows) {
  const std::vector<std::string> lines = Report(0, 1, 11);
  ASSERT_EQ(12u, lines.size());
  EXPECT_EQ(Ending("FetchwrightCompendium 3.01", "Page 1 of 1", 80), lines[1]);
  EXPECT_EQ(Ending("0 Files in Alphabetical List.", kStamp, 80), lines[2]);
  EXPECT_EQ("", lines[3]);
  EXPECT_EQ("", lines[4]);
  EXPECT_EQ(kClosing, lines[5]);
}

TEST(ReportLayoutTest, DateAndTimeOfTheClosingLine) {
  struct Case {
    dos::DateTime now;
    const char* date;
    const char* time;
  } cases[] = {
      {{1996, 3, 7, 0, 5, 59}, "3-07-1996", "12:05 a.m."},
      {{1996, 2, 1, 9, 41, 0}, "2-01-1996", "9:41 a.m."},
      {{1995, 12, 25, 11, 59, 0}, "12-25-1995", "11:59 a.m."},
      {{2026, 10, 9, 12, 30, 0}, "10-09-2026", "12:30 p.m."},
      {{2026, 1, 31, 21, 7, 0}, "1-31-2026", "9:07 p.m."},
      {{2026, 1, 31, 23, 0, 0}, "1-31-2026", "11:00 p.m."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date, ReportDate(c.now));
    EXPECT_EQ(c.time, ReportTime(c.now));
  }
}

}  // namespace
}  // namespace fwgt::print
