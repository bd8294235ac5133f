// Manual entry in a real terminal: typing, a correction typed over the name shown, and both
// data files written.

#include <gtest/gtest.h>

#include "manual_fixtures.h"
#include "scenario.h"
#include "tmux_session.h"

namespace fwgt::testing {
namespace {

TEST(ManualEntryTerminalTest, ThreeNamesWithOneCorrectionReachBothFiles) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Write("setup.fwx", SetupOf(100, true));
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"}));
  dir.Write("EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  TmuxSession tmux(dir.path(), FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("4");
  int slot = 3;
  for (const char* name : {"zeta.arc", "b.zip", "mail.txt"}) {
    ASSERT_TRUE(tmux.WaitFor(NamePrompt(slot++))) << tmux.Capture();
    tmux.Type(name);
    tmux.Press("Enter");
  }
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(slot))) << tmux.Capture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("or (M)ore entries, (R)elist, or (A)bort:")) << tmux.Capture();
  EXPECT_NE(std::string::npos, tmux.Capture().find("4 B.ZIP")) << tmux.Capture();
  tmux.Type("n");
  ASSERT_TRUE(tmux.WaitFor("Fix which entry? (3-5, or <Enter> for no change)")) << tmux.Capture();
  tmux.Type("4");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Enter new data for record #4, or hit <Enter> to delete it.\n4 B.ZIP"))
      << tmux.Capture();
  tmux.Type("d.zip");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("4 D.ZIP")) << tmux.Capture();
  tmux.Type("y");
  ASSERT_TRUE(tmux.WaitFor("Manual entry completed.  Hit any key:")) << tmux.Capture();

  EXPECT_EQ(DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "D.ZIP", "MAIL.TXT", "ZETA.ARC"}),
            dir.Read("ALPHA.FWX"));
  EXPECT_EQ(DataFileBytes(950101, 0, {"ZETA.ARC", "MAIL.TXT", "A.ZIP", "C.ZIP", "D.ZIP"}),
            dir.Read("EXTEN.FWX"));
  EXPECT_FALSE(dir.Exists("temp.fwx"));
  tmux.Type(" ");
  ASSERT_TRUE(tmux.QuitAtMainMenu()) << tmux.Capture();
}

// The keys of the terminal tmux is, under the TERM of the terminal around it, edit the line:
// Home, End and Left move inside it, Delete takes away, and no escape sequence becomes text.
TEST(ManualEntryTerminalTest, CursorKeysEditTheTypedName) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Write("setup.fwx", SetupOf(100, false));
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"}));
  TmuxSession tmux(dir.path(), FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("4");
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(3))) << tmux.Capture();
  tmux.Type("ame1.zpq");
  for (const char* key : {"Home", "g", "End", "BSpace", "Left", "i", "Right", "Right"}) {
    if (key[1] == '\0') {
      tmux.Type(key);
    } else {
      tmux.Press(key);
    }
  }
  tmux.Press("DC");  // Delete at the end takes nothing
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(3) + " game1.zip")) << tmux.Capture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(4))) << tmux.Capture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("3 GAME1.ZIP")) << tmux.Capture();
  EXPECT_EQ(std::string::npos, tmux.Capture().find('~')) << tmux.Capture();
  tmux.Type("a");
  ASSERT_TRUE(tmux.QuitAtMainMenu()) << tmux.Capture();
  EXPECT_EQ(DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"}), dir.Read("ALPHA.FWX"));
}

}  // namespace
}  // namespace fwgt::testing
