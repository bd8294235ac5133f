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
  EXPECT_NE(std::string::npos, help.out.find("FWGT_DRIVE_C"));
  EXPECT_NE(std::string::npos, help.out.find("--version"));
  EXPECT_EQ(std::string::npos, help.out.find("Enter choice:"));
  Outcome version = RunFwgt(dir, "--version", "");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("FetchwrightCompendium 3.01\n", version.out);
}

// A "--" argument the program does not know is a mistake at the shell, not part of the DOS
// command tail: a short usage on standard error, status 2, and no run.
TEST(CommandLineTest, AnUnknownLongOptionPrintsUsageAndExitsTwo) {
  TempDir dir;
  for (const char* args : {"--bogus", "/U --helpme", "--"}) {
    SCOPED_TRACE(args);
    Outcome o = RunFwgt(dir, args, "7");
    EXPECT_EQ(2, o.status);
    EXPECT_EQ("", o.out);
    EXPECT_EQ(0u, o.err.find("fwgt: unknown option --")) << o.err;
    EXPECT_NE(std::string::npos, o.err.find("Usage: fwgt [/U]")) << o.err;
  }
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
  for (const char* f : {"setup.fwx", "ALPHA.FWX", "EXTEN.FWX", "TM.USE"}) {
    std::filesystem::copy_file(std::filesystem::path(FWGT_SOURCE_DIR) / "demo" / f,
                               dir.path() / f);
  }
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

}  // namespace
}  // namespace fwgt::testing
