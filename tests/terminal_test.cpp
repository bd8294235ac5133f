// The program in a real terminal: drawing, colours, keys, and the screen left at the end.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace fwgt::testing
