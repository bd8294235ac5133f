// Manual entry in a real terminal: typing, a correction typed over the name shown, and both
// data files written.

#include <gtest/gtest.h>

#include <initializer_list>

#include "manual_fixtures.h"
#include "scenario.h"
#include "tmux_session.h"

namespace fwgt::testing {
namespace {

// From the main menu: choice 4, the names typed from `slot` on and Enter alone after them;
// false unless the review's question comes.
bool TypeNamesAtChoice4(TmuxSession& tmux, int slot, std::initializer_list<const char*> names) {
  if (!tmux.WaitFor("Enter choice:")) return false;
  tmux.Type("4");
  for (const char* name : names) {
    if (!tmux.WaitFor(NamePrompt(slot++))) return false;
    tmux.Type(name);
    tmux.Press("Enter");
  }
  if (!tmux.WaitFor(NamePrompt(slot))) return false;
  tmux.Press("Enter");
  return tmux.WaitFor("or (M)ore entries, (R)elist, or (A)bort:");
}

TEST(ManualEntryTerminalTest, ThreeNamesWithOneCorrectionReachBothFiles) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Write("setup.fwx", SetupOf(100, true));
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"}));
  dir.Write("EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  TmuxSession tmux(dir.path(), FWGT_BINARY);
  ASSERT_TRUE(TypeNamesAtChoice4(tmux, 3, {"zeta.arc", "b.zip", "mail.txt"})) << tmux.Capture();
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

// A terminal in a UTF-8 locale hands typed é, ñ and ü in the DOS letters, and an update from
// a Linux program's log of the same names finds each recorded already.
TEST(ManualEntryTerminalTest, LettersTypedInAUtf8TerminalAreTheRecordsALinuxLogNames) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Write("setup.fwx", SetupOf(100, false));
  dir.Write("ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP"}));
  TmuxSession tmux(dir.path(), "LC_ALL=C.UTF-8 " FWGT_BINARY);
  ASSERT_TRUE(TypeNamesAtChoice4(tmux, 2, {"caf\u00e9.zip", "ni\u00f1o.zip", "m\u00fcsli.zip"}))
      << tmux.Capture();
  tmux.Type("y");
  ASSERT_TRUE(tmux.WaitFor("Manual entry completed.  Hit any key:")) << tmux.Capture();
  tmux.Type(" ");
  ASSERT_TRUE(tmux.QuitAtMainMenu()) << tmux.Capture();
  const std::vector<std::string> recorded = {"A.ZIP", "CAF\x82.ZIP", "M\x81SLI.ZIP", "NI\xA4O.ZIP"};
  EXPECT_EQ(DataFileBytes(950314, 134502, recorded), dir.Read("ALPHA.FWX"));

  std::string log;
  for (const char* name : {"caf\u00e9.zip", "ni\u00f1o.zip", "m\u00fcsli.zip"}) {
    log += LogLine("09:00:00", "03-15-95", "Receive", name, "success") + "\r\n";
  }
  dir.Write("TM.USE", log);
  const RunResult r = RunProgramIn(dir.path(), "", "/U");
  EXPECT_EQ(0, r.status) << r.report;
  EXPECT_EQ(DataFileBytes(950315, 90000, recorded), dir.Read("ALPHA.FWX"));
}

// In the C locale (after su, over ssh to a bare machine) every key is still taken or refused:
// the UTF-8 terminal's é is the DOS letter, a letter DOS has not rings the bell and is
// refused with its name, Ctrl-K cuts to the end of the line, and Ctrl-C ends the program
// however the keys before it went.
TEST(ManualEntryTerminalTest, EveryKeyIsTakenOrRefusedInTheCLocale) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  dir.Write("setup.fwx", SetupOf(100, false));
  const std::string alpha = DataFileBytes(950314, 134502, {"A.ZIP"});
  dir.Write("ALPHA.FWX", alpha);
  TmuxSession tmux(dir.path(), "LC_ALL=C " FWGT_BINARY);
  ASSERT_TRUE(tmux.WaitFor("Enter choice:")) << tmux.Capture();
  tmux.Type("4");
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(2))) << tmux.Capture();
  tmux.Type("caf\u00e9.zipxyz");
  for (const char* key : {"Left", "Left", "Left", "C-k"}) tmux.Press(key);
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(2) + " caf?.zip\n")) << tmux.Capture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(3))) << tmux.Capture();
  tmux.Type("\u65e5.zip");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("A name cannot hold a letter DOS does not have.")) << tmux.Capture();
  tmux.Type("x");
  ASSERT_TRUE(tmux.WaitFor(NamePrompt(3) + "\n")) << tmux.Capture();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("2 CAF?.ZIP")) << tmux.Capture();
  tmux.Press("C-c");
  ASSERT_TRUE(tmux.WaitFor("[exit 130]")) << tmux.Capture();
  EXPECT_EQ(alpha, dir.Read("ALPHA.FWX"));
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
