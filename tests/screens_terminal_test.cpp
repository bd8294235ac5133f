// The configuration and display screens in a real terminal: a setting changed and saved on
// the configuration screen is the one the display then uses; a load from a slow disk.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// ALPHA.FWX on a slow disk (a network or USB one), each of its reads held back by strace:
// while the first read waits the terminal shows "Working ... ", and while the one that finds
// the end waits, the glyph the thousand records have turned it to.
TEST(ScreensTerminalTest, ASlowDiskShowsWorkingAndTheGlyphWhileALoadWaits) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  if (std::system("strace -f -o /dev/null true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  }
  for (const char* choice : {"4", "5"}) {
    SCOPED_TRACE(choice);
    TempDir dir;
    dir.Write("setup.fwx", fwgt::testing::Setup().Bytes());
    dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, NumberedNames(1, 1000)));
    TmuxSession tmux(dir.path(),
                     "ASAN_OPTIONS=detect_leaks=0 strace -f -o /dev/null -P ALPHA.FWX "
                     "-e inject=read:delay_enter=700000 " FWGT_BINARY);
    ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
    tmux.Type(choice);
    EXPECT_TRUE(tmux.WaitFor(" FetchwrightCompendium\n\nWorking ...\n")) << tmux.Capture();
    EXPECT_TRUE(tmux.WaitFor(" FetchwrightCompendium\n\nWorking ... |\n")) << tmux.Capture();
  }
}

}  // namespace
}  // namespace fwgt::testing
