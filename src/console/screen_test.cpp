/*
 * Checks the writing rules of Screen by running short actions on a new screen and comparing the
 * whole text, the cursor and the pending flag with what is expected. The later tests look at
 * colours through RowColors and ColorText, because ToText shows blanks alike whatever their
 * colour. ScreenText and Fill build the expected text, so a case needs to list only the rows that
 * are not blank.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace fwgt::console {
namespace {

// A screen of blanks with the given rows' text put in from column 1.
std::string ScreenText(const std::map<int, std::string>& rows) {
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    // rows is const, so at() is used; operator[] would add missing rows and does not compile here.
    std::string line = rows.count(row) ? rows.at(row) : "";
    // Pads the row with blanks to 80 characters, and would also cut a longer one, so a text that
    // wraps has to be listed as two rows.
    line.resize(Screen::kCols, ' ');
    text += line + '\n';
  }
  return text;
}

std::string Fill(int n, char c) { return std::string(n, c); }

// One action and the screen it must leave. The cursor fields hold what CursorRow and CursorColumn
// report, not the stored position: with a wrap pending after column 80 of row 5 they are 6 and 1.
struct WriteCase {
  const char* name;
  std::function<void(Screen&)> act;
  std::map<int, std::string> rows;  // every other row stays blank
  int cursor_row;
  int cursor_col;
  bool pending = false;
};

// The writing rules: fit rule, pending cursor after column 80, scrolling, moving to a column.
TEST(ScreenTest, WritingRules) {
  // clang-format off
  const WriteCase cases[] = {
      {"text with new line that fits ends in column 80",
       [](Screen& s) { s.Locate(1, 75); s.WriteLine("abcdef"); },
       {{1, Fill(74, ' ') + "abcdef"}}, 2, 1},
      {"text with new line that does not fit starts on the next row",
       [](Screen& s) { s.Locate(1, 76); s.WriteLine("abcdef"); },
       {{2, "abcdef"}}, 3, 1},
      {"from column 1 a long text just wraps",
       [](Screen& s) { s.Locate(3, 1); s.WriteLine(Fill(85, 'x')); },
       {{3, Fill(80, 'x')}, {4, "xxxxx"}}, 5, 1},
      {"text without new line is not moved by the fit rule",
       [](Screen& s) { s.Locate(1, 76); s.Write("abcdef"); },
       {{1, Fill(75, ' ') + "abcde"}, {2, "f"}}, 2, 2},
      {"empty new line anywhere moves to the next row",
       [](Screen& s) { s.Locate(4, 50); s.WriteLine(); },
       {}, 5, 1},
      {"a full bar then three new lines leaves two empty rows",
       [](Screen& s) { s.Write(Fill(80, '=')); s.WriteLine(); s.WriteLine(); s.WriteLine(); },
       {{1, Fill(80, '=')}}, 4, 1},
      {"a character written into column 80 leaves the cursor pending on the next row",
       [](Screen& s) { s.Locate(5, 71); s.Write("0123456789"); },
       {{5, Fill(70, ' ') + "0123456789"}}, 6, 1, true},
      {"while pending the next character goes to column 1 of the next row",
       [](Screen& s) { s.Write(Fill(80, '=')); s.Write("x"); },
       {{1, Fill(80, '=')}, {2, "x"}}, 2, 2},
      {"while pending a text with new line is not pushed a further row",
       [](Screen& s) { s.Write(Fill(80, '=')); s.WriteLine("abc"); },
       {{1, Fill(80, '=')}, {2, "abc"}}, 3, 1},
      {"a new line on row 25 scrolls",
       [](Screen& s) { s.Write("top"); s.Locate(25, 1); s.WriteLine("last"); },
       {{24, "last"}}, 25, 1},
      {"column 80 of row 25 stays pending without scrolling",
       [](Screen& s) { s.Locate(25, 1); s.Write(Fill(80, 'z')); },
       {{25, Fill(80, 'z')}}, 25, 1, true},
      {"the next character after row 25 pending scrolls",
       [](Screen& s) { s.Locate(25, 1); s.Write(Fill(80, 'z')); s.Write("y"); },
       {{24, Fill(80, 'z')}, {25, "y"}}, 25, 2},
      {"a new line after row 25 pending scrolls once",
       [](Screen& s) { s.Locate(25, 1); s.Write(Fill(80, 'z')); s.WriteLine(); },
       {{24, Fill(80, 'z')}}, 25, 1},
      {"moving to a column writes nothing",
       [](Screen& s) { s.Locate(2, 1); s.Write("ab"); s.MoveToColumn(10); s.Write("c"); },
       {{2, "ab       c"}}, 2, 11},
      {"moving to a column left of the cursor goes to the next row",
       [](Screen& s) { s.Locate(2, 30); s.MoveToColumn(10); },
       {}, 3, 10},
      {"moving to a column while pending goes to the next row",
       [](Screen& s) { s.Write(Fill(80, '=')); s.MoveToColumn(5); },
       {{1, Fill(80, '=')}}, 2, 5},
      {"a run of blanks moves the cursor",
       [](Screen& s) { s.Write("ab"); s.WriteBlanks(3); s.Write("c"); },
       {{1, "ab   c"}}, 1, 7},
      {"locate drops a pending wrap",
       [](Screen& s) { s.Write(Fill(80, '=')); s.Locate(10, 10); },
       {{1, Fill(80, '=')}}, 10, 10},
  };
  // clang-format on
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new screen for each case, so an action that does not call Locate starts at row 1, column
    // 1.
    Screen s;
    c.act(s);
    // Comparing all 25 rows also shows that nothing was written outside the listed ones.
    EXPECT_EQ(ScreenText(c.rows), s.ToText());
    EXPECT_EQ(c.cursor_row, s.CursorRow());
    EXPECT_EQ(c.cursor_col, s.CursorColumn());
    EXPECT_EQ(c.pending, s.wrap_pending());
  }
}

// Bars only as wide as their text keep their width: only written cells take the colours.
TEST(ScreenTest, ColoursGoOnlyWhereWritten) {
  Screen s;
  s.SetColors(kBlack, kGreen);
  s.Write(" T ");
  // The 3 characters of " T " and these 2 blanks make the five green cells in columns 1 to 5.
  s.WriteBlanks(2);
  s.SetColors(kLightGrey, kBlack);
  // Goes from column 6 to 20 without writing, so the 14 cells between keep the colours the
  // constructor gave them.
  s.MoveToColumn(20);
  s.SetColors(kBlack, kLightGrey);
  s.Write("h");
  // Colours 4 on 1 are none of the pairs RowColors has a letter for, so this cell is expected as
  // '?'; the character written plays no part in that.
  s.SetColors(4, 1);
  s.Write("?");
  // 5 + 14 + 1 + 1 + 59 cells make up the 80 of the row.
  EXPECT_EQ("ggggg" + Fill(14, '.') + "w?" + Fill(59, '.'), s.RowColors(1));
}

TEST(ScreenTest, ClearUsesTheCurrentColoursAndHomes) {
  Screen s;
  s.Locate(7, 7);
  s.Write("abc");
  // Set before Clear, which fills with the colours current at that moment; SetColors alone
  // repaints nothing.
  s.SetColors(kBlack, kGreen);
  s.Clear();
  EXPECT_EQ(ScreenText({}), s.ToText());
  std::string green;
  // Each of the 25 rows must be green, including the cells where "abc" stood in the old colours.
  for (int row = 1; row <= Screen::kRows; ++row) green += Fill(80, 'g') + '\n';
  EXPECT_EQ(green, s.ColorText());
  EXPECT_EQ(1, s.CursorRow());
  EXPECT_EQ(1, s.CursorColumn());
}

TEST(ScreenTest, ScrolledInRowTakesTheCurrentColours) {
  Screen s;
  s.Locate(25, 1);
  s.SetColors(kBlack, kLightGrey);
  // Row 25 receives the "x", then the new line scrolls it up to row 24 and a blank row comes in
  // below.
  s.WriteLine("x");
  // Only the written cell has the new colours; the other 79 moved up with the ones they had.
  EXPECT_EQ("w" + Fill(79, '.'), s.RowColors(24));
  EXPECT_EQ(Fill(80, 'w'), s.RowColors(25));
}

}  // namespace
}  // namespace fwgt::console
