#include "console/console.h"

#include <gtest/gtest.h>

#include "scripted_frontend.h"

namespace fwgt::console {
namespace {

using testing::ScriptedFrontend;

std::string Trim(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

// A console fed with keys in the test notation.
class ConsoleTest : public ::testing::Test {
 protected:
  void Feed(std::string_view keys) {
    frontend_ = std::make_unique<ScriptedFrontend>(ParseKeys(keys));
    con_ = std::make_unique<Console>(*frontend_);
  }
  int RowsHolding(std::string_view text) const {
    int n = 0;
    for (int row = 1; row <= Screen::kRows; ++row) {
      n += Trim(con_->screen().RowText(row)) == text;
    }
    return n;
  }

  std::unique_ptr<ScriptedFrontend> frontend_;
  std::unique_ptr<Console> con_;
};

TEST_F(ConsoleTest, LineEntryTakesTheLineAsOneField) {
  struct Case {
    const char* keys;
    std::string field;
    int redos;
  };
  const Case cases[] = {
      {"<ret>", "", 0},
      {"   hello  <ret>", "hello  ", 0},
      {"\"a, b\"<ret>", "a, b", 0},
      {"  \" quoted \"  <ret>", " quoted ", 0},
      {"\"unclosed, too<ret>", "unclosed, too", 0},
      {"ab\"c<ret>", "ab\"c", 0},
      {"a,b<ret>ok<ret>", "ok", 1},
      {"x\",\"<ret>\"a\"b<ret>\"a\",<ret>c<ret>", "c", 3},
      {"abx<bs>c<ret>", "abc", 0},
      {"<bs>a<ret>", "a", 0},
      {"abc<esc>de<ret>", "de", 0},
      {"a<f1><up><x07><tab>b<ret>", "ab", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Feed(c.keys);
    con_->Print("Top");
    con_->PrintLine();
    EXPECT_EQ(c.field, con_->LineInput("Name? "));
    EXPECT_EQ(c.redos, RowsHolding("Redo from start"));
    EXPECT_EQ(0u, frontend_->keys_left());
    // Each refused line is followed by its message; the prompt is shown again below.
    EXPECT_EQ(2 + 2 * c.redos, con_->Row() - 1);
    EXPECT_EQ(1, con_->Column());
  }
}

// Keys that move and take away inside the line, as a DOS line and a shell line edit; the
// screen shows the line as it ends.
TEST_F(ConsoleTest, LineEntryEditsInsideTheLine) {
  struct Case {
    const char* keys;
    const char* field;
  } cases[] = {
      {"abc<left><left>X<ret>", "aXbc"},
      {"abc<home>X<end>Y<ret>", "XabcY"},
      {"abc<x01>X<x05>Y<ret>", "XabcY"},  // Ctrl-A, Ctrl-E
      {"abcd<left><left><del><ret>", "abd"},
      {"abcd<left><left><bs><ret>", "acd"},
      {"one two<x17><ret>", "one "},  // Ctrl-W: the word before the cursor
      {"one two  <x17><ret>", "one "},
      {"one two<left><left><left><x17><ret>", "two"},
      {"one two<left><left><left><x15><ret>", "two"},   // Ctrl-U: all before the cursor
      {"one two<left><left><left><x0b><ret>", "one "},  // Ctrl-K: all from the cursor on
      {"one<home><x0b>two<ret>", "two"},
      {"one<x0b><ret>", "one"},
      {"ab<right><del><left><left><left><bs><ret>", "ab"},
      {"abc<home><del><del><del><del><ret>", ""},
      {"abc<left><esc>d<ret>", "d"},
      // Keys with no part in editing change nothing.
      {"ab<other><pgup><ins><up><f5><x0e><ret>", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Feed(c.keys);
    EXPECT_EQ(c.field, con_->LineInput("Name? "));
    EXPECT_EQ(Trim("Name? " + std::string(c.field)), Trim(con_->screen().RowText(1)));
    EXPECT_EQ(2, con_->Row());
    EXPECT_EQ(1, con_->Column());
  }
}

// Where the cursor stands while the line is edited, a line over two rows and at the bottom of
// the screen included.
TEST_F(ConsoleTest, LineEntryCursorFollowsTheEdits) {
  Feed("abcd<left><left><home><end><ret>");
  con_->LineInput("Name? ");
  const auto& waits = frontend_->waits();
  ASSERT_EQ(9u, waits.size());
  // After "abcd", Left, Left, Home and End.
  constexpr int kColumns[] = {11, 10, 9, 7, 11};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(kColumns[i], waits[i + 4].CursorColumn()) << i;

  // Inserting at the start of a line that runs on to the next row moves it on.
  const std::string a74(74, 'a');
  Feed(a74 + "b<home>X<ret>");
  EXPECT_EQ("X" + a74 + "b", con_->LineInput("Name? "));
  EXPECT_EQ("Name? X" + std::string(73, 'a'), con_->screen().RowText(1));
  EXPECT_EQ("ab", Trim(con_->screen().RowText(2)));
  EXPECT_EQ(3, con_->Row());

  // A line that ends in column 80 leaves the cursor pending there when the cursor comes back
  // to its end, so Enter moves down one row, as after typing it.
  Feed(a74 + "<left><right><ret>");
  con_->LineInput("Name? ");
  EXPECT_EQ(2, con_->Row());
  EXPECT_EQ("", Trim(con_->screen().RowText(2)));

  // At the bottom the screen moves up as the line grows; editing follows it there.
  const std::string a90(90, 'a');
  Feed(a90 + "<home>X<ret>");
  con_->Locate(25, 1);
  EXPECT_EQ("X" + a90, con_->LineInput("P? "));
  EXPECT_EQ("P? X" + std::string(76, 'a'), con_->screen().RowText(23));
  EXPECT_EQ(std::string(14, 'a'), Trim(con_->screen().RowText(24)));
  EXPECT_EQ(25, con_->Row());
}

// What the screen shows while a line is typed and after it is ended.
TEST_F(ConsoleTest, LineEntryEchoesAndEdits) {
  Feed("a,b<ret>xy<bs>z<esc>ok<ret>");
  EXPECT_EQ("ok", con_->LineInput("Name? "));
  EXPECT_EQ("Name? a,b", Trim(con_->screen().RowText(1)));
  EXPECT_EQ("Redo from start", Trim(con_->screen().RowText(2)));
  EXPECT_EQ("Name? ok", Trim(con_->screen().RowText(3)));
  EXPECT_EQ(4, con_->Row());
  const auto& waits = frontend_->waits();
  ASSERT_EQ(12u, waits.size());
  EXPECT_EQ("Name? ", waits[0].RowText(1).substr(0, 6));
  EXPECT_EQ(7, waits[0].CursorColumn());
  EXPECT_EQ("Name? xz", Trim(waits[8].RowText(3)));  // before <esc>
  EXPECT_EQ("Name?", Trim(waits[9].RowText(3)));     // after <esc>
  EXPECT_EQ(7, waits[9].CursorColumn());
}

TEST_F(ConsoleTest, LineEntryWrapsAndBacksOverTheRowEnd) {
  Feed("0123456789<bs><bs><bs><bs><bs><ret>");
  con_->Locate(5, 71);
  EXPECT_EQ("01234", con_->LineInput("? "));
  EXPECT_EQ(std::string(70, ' ') + "? 01234", Trim(con_->screen().RowText(5)));
  EXPECT_EQ("", Trim(con_->screen().RowText(6)));
  EXPECT_EQ(6, con_->Row());
  EXPECT_EQ("89", Trim(frontend_->waits()[10].RowText(6)));  // the wrapped part, typed
}

TEST_F(ConsoleTest, LineEntryStopsAt255Characters) {
  Feed(std::string(300, 'x') + "<ret>");
  EXPECT_EQ(std::string(255, 'x'), con_->LineInput(""));
  EXPECT_EQ(45, frontend_->bells());
}

TEST_F(ConsoleTest, NumberEntry) {
  struct Case {
    const char* keys;
    double value;
    int redos;
  };
  const Case cases[] = {
      {"42<ret>", 42, 0},       {"  -3.25  <ret>", -3.25, 0},
      {"+7<ret>", 7, 0},        {".5<ret>", 0.5, 0},
      {"5.<ret>", 5, 0},        {"<ret>", 0, 0},
      {"   <ret>", 0, 0},       {"abc<ret>12<ret>", 12, 1},
      {"1,2<ret>3<ret>", 3, 1}, {"1e3<ret>1 2<ret>-<ret>.<ret>0x1<ret>9<ret>", 9, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Feed(c.keys);
    EXPECT_EQ(c.value, con_->NumberInput("Number: "));
    EXPECT_EQ(c.redos, RowsHolding("Redo from start"));
    EXPECT_EQ(0u, frontend_->keys_left());
  }
}

TEST_F(ConsoleTest, RunningOutOfKeysEndsTheEntry) {
  Feed("ab");
  EXPECT_THROW(con_->LineInput("? "), InputExhausted);
  EXPECT_EQ(3u, frontend_->waits().size());
  EXPECT_EQ("? ab", Trim(frontend_->waits().back().RowText(1)));
}

// A letter DOS has no form for rings the bell and goes into no line; a name's line keeps its
// place, to be refused. At a single-key wait it is no key.
TEST_F(ConsoleTest, ALetterDosHasNotRingsTheBell) {
  Feed("a<nodos>b<ret>a<nodos>b<left><left><bs><ret><nodos>7");
  EXPECT_EQ("ab", con_->LineInput("? "));
  EXPECT_EQ(1, frontend_->bells());
  EXPECT_EQ(std::string("\0b", 2), con_->NameInput("? "));
  EXPECT_EQ(2, frontend_->bells());
  EXPECT_EQ(Key::Char('7'), con_->GetKey());
  EXPECT_EQ(3, frontend_->bells());
}

TEST_F(ConsoleTest, SingleKeyAndBell) {
  Feed("5<f2>");
  EXPECT_EQ(5, con_->GetKey().AsNumber());
  EXPECT_EQ(Key::Of(Key::Special::kF2), con_->GetKey());
  con_->Bell();
  EXPECT_EQ(1, frontend_->bells());
  EXPECT_EQ(1, con_->screen().bell_count());
}

TEST_F(ConsoleTest, TitleBarIsCentredWithTheSmallerHalfInFront) {
  struct Case {
    std::string title;
    int lead;
  };
  const Case cases[] = {{"Configuration", 33}, {"FetchwrightCompendium Alert", 26}, {"ab", 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Feed("");
    con_->Locate(3, 9);  // written from column 1 of the current row
    TitleBar(*con_, c.title);
    con_->PrintLine();
    con_->PrintLine();
    con_->PrintLine();
    std::string row = std::string(c.lead, ' ') + c.title;
    EXPECT_EQ(row + std::string(80 - row.size(), ' '), con_->screen().RowText(3));
    EXPECT_EQ(std::string(80, 'g'), con_->screen().RowColors(3));
    EXPECT_EQ("", Trim(con_->screen().RowText(4)));
    EXPECT_EQ("", Trim(con_->screen().RowText(5)));
    EXPECT_EQ(6, con_->Row());
    EXPECT_EQ(kLightGrey, con_->screen().fg());
    EXPECT_EQ(kBlack, con_->screen().bg());
  }
}

TEST_F(ConsoleTest, HeaderBarEndsTheTitleInColumn80) {
  Feed("");
  HeaderBar(*con_, "View/Edit Extension Restrictions ");
  std::string row = " FetchwrightCompendium";
  row += std::string(80 - row.size() - 33, ' ') + "View/Edit Extension Restrictions ";
  EXPECT_EQ(row, con_->screen().RowText(1));
  EXPECT_EQ(std::string(80, 'w'), con_->screen().RowColors(1));
  EXPECT_TRUE(con_->screen().wrap_pending());
  EXPECT_EQ(kLightGrey, con_->screen().fg());
}

}  // namespace
}  // namespace fwgt::console
