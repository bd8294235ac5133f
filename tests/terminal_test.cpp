// The program in a real terminal: drawing, colours, keys, and the screen left at the end.

#include <gtest/gtest.h>

#include <algorithm>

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

// A terminal whose type curses does not know is no reason to stop: the program reads the
// keys as typed lines and prints its last screen at the end.
TEST_F(TerminalTest, AnUnknownTerminalTypeRunsWithoutDrawing) {
  TempDir dir;
  TmuxSession tmux(dir.path(), std::string("TERM=no-such-terminal ") + FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("going on without drawing")) << tmux.Capture();
  tmux.Type("7");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Capture();
  EXPECT_NE(std::string::npos, tmux.Capture().find("Thanks for using")) << tmux.Capture();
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
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Capture();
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
    ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
    tmux.Type("7");
    ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Capture();
  }
}

}  // namespace
}  // namespace fwgt::testing
