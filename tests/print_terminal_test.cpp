// Printing in a real terminal: the demo's alphabetical list written to disk and sent to the
// printer device that FWGT_LPT1 names.

#include <gtest/gtest.h>

#include <algorithm>

#include "scenario.h"
#include "tmux_session.h"

namespace fwgt::testing {
namespace {

TEST(PrintTerminalTest, DemoListToDiskAndToTheDeviceOfFwgtLpt1) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  CopyDemo(dir);
  TmuxSession tmux(dir.path(), "FWGT_LPT1=lpt1.out " FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("7. Quit Program")) << tmux.Capture();
  // The demo's list is filled from its usage log first.
  tmux.Type("1");
  ASSERT_TRUE(tmux.WaitFor("Data update completed.  Hit any key:")) << tmux.Capture();
  tmux.Type(" ");
  ASSERT_TRUE(tmux.WaitFor("7. Quit Program")) << tmux.Capture();

  tmux.Type("6");
  ASSERT_TRUE(tmux.WaitFor("Print which list?")) << tmux.Capture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Send output where?")) << tmux.Capture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Enter top margin (0-9 lines) or (A)bort:")) << tmux.Capture();
  EXPECT_NE(std::string::npos, tmux.Capture().find("Output file is ALPHAPRN.FWX in ASCII format."));
  tmux.Type("2");
  ASSERT_TRUE(tmux.WaitFor("7. Quit Program")) << tmux.Capture();
  tmux.Type("7");
  ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Capture();

  const std::string report = dir.Read("alphaprn.fwx");
  EXPECT_EQ(report, dir.Read("lpt1.out"));
  EXPECT_EQ(0u, report.find("\r\n\r\nFetchwrightCompendium 3.01"));
  EXPECT_NE(std::string::npos,
            report.find("\r\n34 Files in Alphabetical List.         Date of Last Entry: 4-06-95 "
                        "at 8:30 a.m.\r\n\r\n1  4DOS50.ZIP  "));
  EXPECT_NE(std::string::npos, report.find("This document was created on "));
  // Two margin lines, 2 header lines, an empty line, 34 rows, an empty line, the closing line
  // and 6 empty lines.
  EXPECT_EQ(2u + 2u + 1u + 34u + 1u + 1u + 6u,
            static_cast<unsigned>(std::count(report.begin(), report.end(), '\n')));
}

}  // namespace
}  // namespace fwgt::testing
