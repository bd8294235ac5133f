// The configuration and display screens in a real terminal: a setting changed and saved on
// the configuration screen is the one the display then uses.

#include <gtest/gtest.h>

#include "scenario.h"
#include "tmux_session.h"

namespace fwgt::testing {
namespace {

TEST(ScreensTerminalTest, TwelveColumnFormatSavedThenDisplayed) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  fwgt::testing::Setup setup;
  setup.sort = "DISABLED";
  setup.log_path = "C:\\TM";  // an empty path would be saved as the current directory
  dir.Write("setup.fwx", setup.Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"FILE.ZIP", "README"}));

  TmuxSession tmux(dir.path(), FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("3");
  ASSERT_TRUE(tmux.WaitFor("Input choice or hit any other key for Main Menu:")) << tmux.Capture();
  EXPECT_NE(std::string::npos,
            tmux.Capture().find("5. Format for Displaying Filenames:   Standard"));
  tmux.Type("5");
  ASSERT_TRUE(tmux.WaitFor("5. Format for Displaying Filenames:   12-Column Format"))
      << tmux.Capture();
  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  setup.display_format = 1;
  EXPECT_EQ(setup.Bytes(), dir.Read("setup.fwx"));

  tmux.Type("2");
  ASSERT_TRUE(tmux.WaitFor("Hit any key:")) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(std::string::npos, screen.find("2 Records Sorted Alphabetically")) << screen;
  EXPECT_NE(std::string::npos, screen.find("\n1  FILE     ZIP")) << screen;
  EXPECT_NE(std::string::npos, screen.find("\n2  README")) << screen;
  EXPECT_NE(std::string::npos, screen.find("Date of Last Entry: 3-14-95 at 1:45 p.m.")) << screen;

  tmux.Type(" ");
  ASSERT_TRUE(tmux.QuitAtMainMenu()) << tmux.Capture();
}

}  // namespace
}  // namespace fwgt::testing
