/*
 * Compares the listing functions with exact expected text, so one blank too many in a column
 * fails. Patterns and entry lines run from tables that name the failing case, while wide rows,
 * headings and totals are compared as whole lists. Entries and dates are built by hand, so no
 * result depends on the host's files or time zone.
 */
#include "dos/dir_listing.h"

#include <gtest/gtest.h>

namespace fwgt::dos {
namespace {

// The last case has no "b" to find, so a matcher that retried every star would try a vast number
// of splits before failing.
TEST(DirListingTest, DosPatterns) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"FILE.ZIP", "*.ZIP", true},
      {"file.zip", "*.ZIP", true},
      {"FILE.ZIPX", "*.ZIP", false},
      {"FILE", "*.ZIP", false},
      {"ALPHA.FWX", "A*", true},
      {"alpha", "A*", true},  // no dot: any extension
      {"BETA.FWX", "A*", false},
      {"X.Y", "*.*", true},
      {"README", "*.*", true},
      {".", "*.*", true},
      {"..", "*", true},
      {"..", "*.ZIP", false},
      {"README", "*.", true},
      {"READ.ME", "*.", false},
      {"A.TXT", "A?.TXT", true},
      {"AB.TXT", "A?.TXT", true},
      {"ABC.TXT", "A?.TXT", false},
      {"AB", "A?B", false},
      {"FILE", "FILE????", true},
      {"FILE.TAR.GZ", "*.GZ", true},
      {"FILE.TAR.GZ", "FILE.TAR.*", true},
      {"TM.USE", "tm.use", true},
      {"TM.USE", "TM", true},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "*a*a*a*a*a*a*a*a*a*a*a*a*b", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.matches, MatchesDosPattern(c.name, c.pattern)) << c.name << " " << c.pattern;
  }
}

TEST(DirListingTest, EntryLineColumns) {
  // The hours cover the twelve-hour clock's edges: 0 must show as 12 with "a", and 23 as 11 with
  // "p".
  DateTime morning{1994, 5, 31, 6, 22, 0};
  DateTime midnight{2026, 12, 20, 0, 5, 0};
  DateTime evening{1999, 1, 2, 23, 59, 59};
  struct Case {
    DirEntry entry;
    const char* line;
  } cases[] = {
      {{"COMMAND.COM", false, 54645, morning}, "COMMAND  COM        54,645 05-31-94   6:22a"},
      {{"alpha.fwx", false, 0, midnight}, "alpha    fwx             0 12-20-26  12:05a"},
      {{"TM.USE", false, 1234567890, evening}, "TM       USE 1,234,567,890 01-02-99  11:59p"},
      {{"README", false, 12, evening}, "README                  12 01-02-99  11:59p"},
      {{"DOS", true, 0, morning}, "DOS          <DIR>         05-31-94   6:22a"},
      {{"..", true, 0, morning}, "..           <DIR>         05-31-94   6:22a"},
      {{"archive.tar.gz", false, 1000, morning},
       "                     1,000 05-31-94   6:22a  archive.tar.gz"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.line, DirEntryLine(c.entry)) << c.entry.name;
}

TEST(DirListingTest, WideRowsFiveNamesARow) {
  std::vector<DirEntry> entries;
  for (const char* n : {".", "A.ZIP", "LONGNAME.TXT", "B", "C.Z", "SUB", "command_interpreter.h",
                        "x", "fifteen_chars.x", "sixteen_chars.xy"}) {
    // Wide rows use only the name and the directory flag, so size and date stay empty.
    entries.push_back({n, std::string(n) == "." || std::string(n) == "SUB", 0, {}});
  }
  // The second row is full with four names: the 21-character one takes two columns, making 80. The
  // 16-character name needs 32 and moves to a third row. No row keeps trailing blanks.
  std::vector<std::string> expected{
      "[.]             A.ZIP           LONGNAME.TXT    B               C.Z",
      "[SUB]           command_interpreter.h           x               fifteen_chars.x",
      "sixteen_chars.xy",
  };
  EXPECT_EQ(expected, DirWideRows(entries));
  EXPECT_TRUE(DirWideRows({}).empty());
}

TEST(DirListingTest, HeadingsAndTotals) {
  // The extra parentheses around the vector are needed, since the macro would take the commas
  // within its braces as separating arguments.
  EXPECT_EQ(
      (std::vector<std::string>{"", " Volume in drive C has no label",
                                " Volume Serial Number is 1A2B-3C4D", " Directory of C:\\TM", ""}),
      DirHeadings({'C', 0x1A2B3C4D, "C:\\TM"}));
  // Without a drive the volume line is left out, and a small serial number is filled with zeros to
  // eight digits.
  EXPECT_EQ((std::vector<std::string>{"", " Volume Serial Number is 0000-0001",
                                      " Directory of /home/me/dl", ""}),
            DirHeadings({std::nullopt, 1, "/home/me/dl"}));
  EXPECT_EQ((std::vector<std::string>{"        4 file(s)         46,912 bytes",
                                      "                     123,456,789 bytes free"}),
            DirTotals(4, 46912, 123456789));
  EXPECT_EQ("        1 file(s) copied", CopiedLine(1));
  // A count of zero still gives a line.
  EXPECT_EQ("        0 file(s) copied", CopiedLine(0));
}

}  // namespace
}  // namespace fwgt::dos
