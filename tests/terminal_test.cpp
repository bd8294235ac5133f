// The program in a real terminal: drawing, colours, keys, and the screen left at the end.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>

#include "scenario.h"
#include "tmux_session.h"

namespace fwgt::testing {
namespace {

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalTest, MenuIsDrawnWithItsGreenBarAndAKeyLeavesTheClosingScreen) {
  TempDir dir;
  TmuxSession tmux(dir.path(), FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(std::string::npos, screen.find(" FetchwrightCompendium 3.01"));
  EXPECT_NE(std::string::npos, screen.find("                              7. Quit Program"));
  // The bar is black on green: SGR 42 (green background) and 30 (black foreground).
  const std::string coloured = tmux.Capture(true);
  const std::string first_row = coloured.substr(0, coloured.find('\n'));
  EXPECT_NE(std::string::npos, first_row.find("42")) << first_row;

  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Capture();
  const std::string after = tmux.Capture();
  EXPECT_NE(std::string::npos, after.find("Thanks for using FetchwrightCompendium")) << after;
  EXPECT_NE(std::string::npos, after.find("White River Software")) << after;
}

// Shifted function keys and Ctrl-cursor keys reach curses as codes of their own; they are
// keys like any other, so the main menu quits on them.
TEST_F(TerminalTest, KeysWithoutANameOfTheirOwnQuitAtTheMainMenu) {
  for (const char* key : {"S-F1", "C-Left", "S-Up"}) {
    SCOPED_TRACE(key);
    TempDir dir;
    TmuxSession tmux(dir.path(), FWGT_BINARY);
    ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
    tmux.Press(key);
    ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Capture();
    EXPECT_NE(std::string::npos, tmux.Capture().find("Thanks for using")) << tmux.Capture();
  }
}

// Ctrl-C typed at a key wait, or a signal sent to the program there: it ends at once with
// the status that says so, and gives the terminal back with the screen it showed.
TEST_F(TerminalTest, AnInterruptGivesTheTerminalBackAndEndsWithItsStatus) {
  struct Case {
    const char* title;
    int signal;  // sent with kill; 0: Ctrl-C is typed
    int status;
  };
  const Case cases[] = {
      {"Ctrl-C typed", 0, 130},
      {"SIGINT", SIGINT, 130},
      {"SIGTERM", SIGTERM, 143},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    TmuxSession tmux(dir.path(), "sh -c 'echo $$ >.pid; exec \"$0\"' " FWGT_BINARY);
    ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
    ASSERT_TRUE(tmux.OnAlternateScreen());
    if (c.signal == 0) {
      tmux.Press("C-c");
    } else {
      ASSERT_EQ(0, ::kill(std::stoi(dir.Read(".pid")), c.signal));
    }
    ASSERT_TRUE(tmux.WaitFor("[exit " + std::to_string(c.status) + "]")) << tmux.Capture();
    EXPECT_FALSE(tmux.OnAlternateScreen());
    const std::string screen = tmux.Capture();
    EXPECT_NE(std::string::npos, screen.find("7. Quit Program")) << screen;
    EXPECT_EQ(std::string::npos, screen.find("Thanks for using")) << screen;
  }
}

// A terminal smaller than the screens shows what it needs instead of a clipped screen, and
// the screen comes back as soon as the window is large enough again.
TEST_F(TerminalTest, ATooSmallTerminalSaysWhatItNeedsUntilItIsResized) {
  struct Step {
    int width;
    int height;
    const char* shown;
  };
  const Step steps[] = {
      {80, 25, "Enter choice:"},
      {79, 25, "needs 80x24, have 79x25"},
      {80, 23, "needs 80x24, have 80x23"},
      {80, 24, "Enter choice:"},
  };
  TempDir dir;
  TmuxSession tmux(dir.path(), FWGT_BINARY, 60, 20);
  ASSERT_TRUE(tmux.WaitFor("needs 80x24, have 60x20")) << tmux.Capture();
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.width) + "x" + std::to_string(step.height));
    tmux.Resize(step.width, step.height);
    ASSERT_TRUE(tmux.WaitFor(step.shown)) << tmux.Capture();
    const bool menu = std::string(step.shown) == "Enter choice:";
    // Either the whole screen or the message alone, never a part of the screen.
    EXPECT_EQ(menu, tmux.Capture().find("FetchwrightCompendium") != std::string::npos)
        << tmux.Capture();
  }
  ASSERT_TRUE(tmux.QuitAtMainMenu()) << tmux.Capture();
}

// A terminal that cannot draw the screens: the menu cannot be used blind, so an interactive
// start says why and what to do before anything else, while an unattended update and keys
// from a pipe run as they do without a terminal.
TEST_F(TerminalTest, ATerminalThatCannotDrawRefusesTheMenuButRunsAnUpdate) {
  struct Case {
    const char* term;
    const char* command;  // after "TERM=... " and before the program's arguments
    const char* shown;    // text the pane must show
    int status;
  };
  const Case cases[] = {
      {"dumb", "", "cannot show the program's screens", 2},
      {"no-such-terminal", "", "cannot show the program's screens", 2},
      {"dumb", " /U", "Data update completed.  Download filenames retrieved: 34", 0},
      {"no-such-terminal", " /U", "Data update completed.  Download filenames retrieved: 34", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + c.command);
    TempDir dir;
    for (const char* f : {"setup.fwx", "ALPHA.FWX", "EXTEN.FWX", "TM.USE"}) {
      dir.Write(f, ReadSourceFile(std::string("demo/") + f));
    }
    TmuxSession tmux(dir.path(),
                     std::string("clear; TERM=") + c.term + " " + FWGT_BINARY + c.command);
    const std::string exit_line = "[exit " + std::to_string(c.status) + "]";
    ASSERT_TRUE(tmux.WaitFor(exit_line)) << tmux.Capture();
    const std::string screen = tmux.Capture();
    EXPECT_NE(std::string::npos, screen.find(c.shown)) << screen;
    // Nothing was drawn before the message: it is the first thing in the pane.
    if (c.status != 0) {
      EXPECT_EQ(0u, screen.find("fwgt: the terminal type")) << screen;
    }
  }
}

// Standard error is the terminal the closing screen stays on: a line that only repeats the
// screen would spoil it, so only what no screen said is written below it.
TEST_F(TerminalTest, BesideTheScreenStandardErrorSaysOnlyWhatTheScreenDidNot) {
  {
    TempDir dir;
    dir.Write("setup.fwx", "TM.USE\r\n\r\n");
    TmuxSession tmux(dir.path(), FWGT_BINARY);
    ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
    tmux.Type("1");
    ASSERT_TRUE(tmux.WaitFor("[exit 1]")) << tmux.Capture();
    const std::string screen = tmux.Capture();
    EXPECT_NE(std::string::npos, screen.find("Error code = 62")) << screen;
    EXPECT_NE(std::string::npos,
              screen.find("fwgt: " + (dir / "setup.fwx").string() + ": ends before the field"))
        << screen;
    EXPECT_EQ(std::string::npos, screen.find("fatal run-time error")) << screen;
  }
  {
    TempDir dir;
    testing::Setup setup;
    setup.capacity = 10000;
    dir.Write("setup.fwx", setup.Bytes());
    TmuxSession tmux(dir.path(), std::string(FWGT_BINARY) + " /U");
    ASSERT_TRUE(tmux.WaitFor("[exit 1]")) << tmux.Capture();
    const std::string screen = tmux.Capture();
    EXPECT_NE(std::string::npos, screen.find("Your data file capacity is set at 10000."));
    EXPECT_EQ(std::string::npos, screen.find("fwgt:")) << screen;
  }
}

// Typed at a terminal with the output sent elsewhere: the menu would run blind, so it is
// refused; an update runs as from cron, its result in the file, and a question it cannot
// show ends it instead of waiting for keys behind a screen nobody sees. Keys from a pipe
// still work.
TEST_F(TerminalTest, OutputThatIsNotATerminalRefusesTheMenuAndRunsTheUpdateBlind) {
  struct Case {
    const char* title;
    const char* command;  // after the program's path
    const char* usage_log;
    const char* shown;  // on the pane: standard error
    const char* out;    // in the file
    int status;
  };
  const std::string question_log =
      Crlf({LogLine("09:00:00", "03-14-95", "Receive", "MUCHTOOLONGNAME.ZIP", "success")});
  const Case cases[] = {
      {"the menu", " >out", nullptr, "fwgt: standard output is not a terminal", "", 2},
      {"an update", " /U >out", nullptr, "[exit 0]",
       "Data update completed.  Download filenames retrieved: 34\n", 0},
      {"an update with a question", " /U >out", question_log.c_str(),
       "its screen cannot be shown here", "", 3},
      {"keys from a pipe", " >out <<<7", nullptr, "[exit 0]",
       "                     Thanks for using FetchwrightCompendium\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    CopyDemo(dir);
    if (c.usage_log != nullptr) dir.Write("TM.USE", c.usage_log);
    TmuxSession tmux(dir.path(), std::string("clear; ") + FWGT_BINARY + c.command);
    ASSERT_TRUE(tmux.WaitFor("[exit " + std::to_string(c.status) + "]")) << tmux.Capture();
    const std::string screen = tmux.Capture();
    EXPECT_NE(std::string::npos, screen.find(c.shown)) << screen;
    EXPECT_EQ(0u, dir.Read("out").find(c.out)) << dir.Read("out");
    if (c.status != 0) {
      EXPECT_EQ(ReadSourceFile("demo/ALPHA.FWX"), dir.Read("ALPHA.FWX"));
    }
  }
}

// Ctrl-Z hands the terminal to the shell, as other full-screen programs do, and "fg" brings
// the screen back as it was; it is no key (at the main menu a key would quit).
TEST_F(TerminalTest, CtrlZSuspendsAndTheScreenReturnsOnFg) {
  TempDir dir;
  CopyDemo(dir);
  TmuxSession tmux(dir.path(), "PS1='shell>' exec bash --norc --noprofile -i");
  ASSERT_TRUE(tmux.WaitFor("shell>")) << tmux.Capture();
  tmux.Type(std::string("clear; ") + FWGT_BINARY);
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("5");
  ASSERT_TRUE(tmux.WaitFor("(N)arrow/Broaden search:")) << tmux.Capture();
  tmux.Type("tel");
  // Stopped only once the typing is on the screen, so the suspend meets a drawn line.
  ASSERT_TRUE(tmux.WaitFor("(N)arrow/Broaden search: tel")) << tmux.Capture();

  tmux.Press("C-z");
  ASSERT_TRUE(tmux.WaitFor("Stopped")) << tmux.Capture();
  EXPECT_EQ(std::string::npos, tmux.Capture().find("Filename Search")) << tmux.Capture();
  tmux.Type("fg");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("(N)arrow/Broaden search: tel")) << tmux.Capture();
  const std::string back = tmux.Capture();
  EXPECT_NE(std::string::npos, back.find("FetchwrightCompendium Filename Search")) << back;
  EXPECT_EQ(std::string::npos, back.find("Stopped")) << back;

  // The typing goes on where it was.
  tmux.Type("ix.zip");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("End of list.")) << tmux.Capture();
  tmux.Type("m");
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("Thanks for using FetchwrightCompendium")) << tmux.Capture();
  tmux.Type("echo \"[exit $?]\"");
  tmux.Press("Enter");
  EXPECT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Capture();
}

TEST_F(TerminalTest, UpdateOfTheDemoEndsAtTheCompletionPromptWithBothFilesWritten) {
  TempDir dir;
  CopyDemo(dir);
  TmuxSession tmux(dir.path(), FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("1");
  ASSERT_TRUE(tmux.WaitFor("Data update completed.  Hit any key:")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(std::string::npos, screen.find("Analyzing EXTEN.FWX and TM.USE")) << screen;
  EXPECT_NE(std::string::npos,
            screen.find("Sorting 0 records on disk plus 34 new entries by extension"))
      << screen;

  const std::string alpha = dir.Read("ALPHA.FWX");
  EXPECT_EQ(0u, alpha.find("FetchwrightCompendium v3.01\r\n 950406 \r\n 83020 \r\n 34 \r\n"
                           "4DOS50.ZIP  \r\nALLFILES.ARC\r\n"));
  EXPECT_EQ(4u + 34u, static_cast<unsigned>(std::count(alpha.begin(), alpha.end(), '\n')));
  const std::string exten = dir.Read("EXTEN.FWX");
  EXPECT_EQ(0u, exten.find("FetchwrightCompendium v3.01\r\n 950406 \r\n 83020 \r\n 34 \r\n"
                           "README      \r\nALLFILES.ARC\r\nHUGO.ARC    \r\n"));
  EXPECT_NE(std::string::npos, exten.rfind("WOLF3D14.ZIP\r\n"));
  EXPECT_EQ(DataFileBytes(0, 0, {}), dir.Read("ALPHA.BAK"));  // the back-up made before

  tmux.Type(" ");
  ASSERT_TRUE(tmux.QuitAtMainMenu()) << tmux.Capture();
}

// The escape sequences written directly before text on its row of a capture with colours.
std::string SgrBefore(const std::string& capture, const std::string& text) {
  const std::size_t at = capture.find(text);
  if (at == std::string::npos) return "(not on the screen)";
  std::size_t from = at;
  while (from > 0) {
    const std::size_t esc = capture.rfind('\x1b', from - 1);
    if (esc == std::string::npos) break;
    const std::size_t end = capture.find('m', esc);
    if (end == std::string::npos || end + 1 != from) break;
    from = esc;
  }
  return capture.substr(from, at - from);
}

// After an update of the demo, a search for a name it now records: the name itself stands
// out from its relatives, in colour and, with NO_COLOR, in reverse video.
TEST_F(TerminalTest, SearchShowsTheExactMatchInReverseVideoAmongItsRelatives) {
  for (const std::string env : {"", "NO_COLOR=1 "}) {
    SCOPED_TRACE(env);
    TempDir dir;
    CopyDemo(dir);
    TmuxSession tmux(dir.path(), env + FWGT_BINARY);
    ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
    tmux.Type("1");
    ASSERT_TRUE(tmux.WaitFor("Data update completed.  Hit any key:")) << tmux.Capture();
    tmux.Type(" ");
    ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
    tmux.Type("5");
    ASSERT_TRUE(tmux.WaitFor("(N)arrow/Broaden search:")) << tmux.Capture();
    tmux.Type("mail.qwk");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor("End of list.")) << tmux.Capture();

    const std::string screen = tmux.Capture();
    EXPECT_NE(std::string::npos, screen.find("1 MAIL.QWK\n2 MAIL.REP\n")) << screen;
    const std::string coloured = tmux.Capture(true);
    // Black on light grey (SGR 47 behind 30), or reverse video (SGR 7) without colours.
    const std::string exact = SgrBefore(coloured, "MAIL.QWK\n");  // not the title's
    EXPECT_NE(std::string::npos, exact.find(env.empty() ? "47m" : "[7m")) << coloured;
    // The relative goes on in the colours of its number.
    EXPECT_EQ("", SgrBefore(coloured, "MAIL.REP")) << coloured;

    tmux.Type("m");
    ASSERT_TRUE(tmux.QuitAtMainMenu()) << tmux.Capture();
  }
}

}  // namespace
}  // namespace fwgt::testing
