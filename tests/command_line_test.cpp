// The program as cron or a pipe runs it: no terminal, keys from standard input, the final
// screen on standard output, and an exit status that tells how the run ended.

#include <sys/wait.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "scenario.h"

namespace fwgt::testing {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the program in dir with the given bytes as its standard input.
Outcome RunFwgt(const TempDir& dir, const std::string& args, const std::string& input) {
  dir.Write(".stdin", input);
  const std::string cmd = "cd '" + dir.path().string() + "' && '" FWGT_BINARY "' " + args +
                          " <.stdin >.stdout 2>.stderr";
  const int raw = std::system(cmd.c_str());
  Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.Read(".stdout"), dir.Read(".stderr")};
  for (const char* f : {".stdin", ".stdout", ".stderr"}) std::filesystem::remove(dir.path() / f);
  return o;
}

TEST(CommandLineTest, HelpAndVersionPrintWithoutStartingTheMenu) {
  TempDir dir;
  Outcome help = RunFwgt(dir, "--help", "");
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("fwgt /U"));
  EXPECT_NE(std::string::npos, help.out.find("fwgt --search ARG"));
  EXPECT_NE(std::string::npos, help.out.find("FWGT_DRIVE_C"));
  EXPECT_EQ(std::string::npos, help.out.find("Enter choice:"));
  Outcome version = RunFwgt(dir, "--version", "");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("FetchwrightCompendium 3.01\n", version.out);
}

TEST(CommandLineTest, KeysComeFromStandardInputAndTheFinalScreenIsPrinted) {
  TempDir dir;
  Outcome o = RunFwgt(dir, "", "7");
  EXPECT_EQ(0, o.status);
  EXPECT_EQ(std::string(21, ' ') + "Thanks for using FetchwrightCompendium\n\n\n" +
                std::string(15, ' ') +
                "Telemate is a communications program from White River Software.\n",
            o.out);
  EXPECT_EQ("", o.err);
}

TEST(CommandLineTest, InputThatRunsOutEndsTheProgramWithAMessage) {
  TempDir dir;
  Outcome o = RunFwgt(dir, "", "");
  EXPECT_NE(0, o.status);
  EXPECT_NE(std::string::npos, o.out.find("Enter choice:"));
  EXPECT_NE(std::string::npos, o.err.find("standard input has run out"));
}

TEST(CommandLineTest, UnattendedUpdateOfTheDemoPrintsItsResultAndExitsZero) {
  TempDir dir;
  CopyDemo(dir);
  Outcome o = RunFwgt(dir, "/U", "");
  EXPECT_EQ(0, o.status) << o.out << o.err;
  EXPECT_NE(std::string::npos,
            o.out.find("Data update completed.  Download filenames retrieved: 34"))
      << o.out;
  // Nothing new the second time.
  o = RunFwgt(dir, "/u", "");
  EXPECT_EQ(0, o.status) << o.out << o.err;
  EXPECT_NE(std::string::npos,
            o.out.find("Data update completed.  Download filenames retrieved: 0"))
      << o.out;
}

TEST(CommandLineTest, UnattendedAlertExitsNonZeroWithItsText) {
  TempDir dir;
  testing::Setup setup;
  setup.capacity = 10000;
  dir.Write("setup.fwx", setup.Bytes());
  Outcome o = RunFwgt(dir, "/U", "");
  EXPECT_NE(0, o.status);
  EXPECT_NE(std::string::npos, o.out.find("Your data file capacity is set at 10000."));
}

// The search from a shell: the stored count, the names without their trailing blanks, and
// an exit status that tells found, none and refused apart. It leaves every file as it was.
TEST(CommandLineTest, SearchPrintsTheQualifyingNames) {
  TempDir dir;
  testing::Setup setup;
  setup.leading = 5;
  const std::string alpha = DataFileBytes(
      950314, 134502,
      {"README", "TELEMATE.ZIP", "TELIX.ZIP", "TELIX318.ZIP", "TELIXDOC.ARC", "WOLF3D14.ZIP"});
  dir.Write("setup.fwx", setup.Bytes());
  dir.Write("ALPHA.FWX", alpha);
  struct Case {
    const char* argument;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"telix.zip", 0, "TELIX.ZIP\nTELIX318.ZIP\nTELIXDOC.ARC\n", ""},
      {"'*.ZIP'", 0, "TELEMATE.ZIP\nTELIX.ZIP\nTELIX318.ZIP\nWOLF3D14.ZIP\n", ""},
      {"TEMPO.ZIP", 1, "", ""},
      {"'A*B*'", 2, "", "fwgt: Only one wildcard allowed per argument, please.\n"},
      {"'*'", 2, "", "fwgt: Argument is illegal.\n"},
      {"TELIX318.ZIP1", 2, "", "fwgt: Argument is too long.\n"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunFwgt(dir, std::string("--search ") + c.argument, "");
    EXPECT_EQ(c.status, o.status) << c.argument;
    EXPECT_EQ(c.out, o.out) << c.argument;
    EXPECT_EQ(c.err, o.err) << c.argument;
  }
  EXPECT_EQ(setup.Bytes(), dir.Read("setup.fwx"));
  EXPECT_EQ(alpha, dir.Read("ALPHA.FWX"));
  EXPECT_EQ((std::vector<std::string>{"ALPHA.FWX", "setup.fwx"}), dir.Names());

  // Names that cannot be written are not a success.
  const std::string full = "cd '" + dir.path().string() + "' && '" FWGT_BINARY
                           "' --search TELIX >/dev/full 2>/dev/null";
  const int raw = std::system(full.c_str());
  EXPECT_EQ(2, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1);

  // Without its data files there is nothing to search: a failure, not "none found".
  TempDir empty;
  const Outcome o = RunFwgt(empty, "--search TELIX", "");
  EXPECT_EQ(2, o.status);
  EXPECT_NE(std::string::npos, o.err.find("setup.fwx")) << o.err;
}

}  // namespace
}  // namespace fwgt::testing
