// The demo as the README walks a newcomer through it: choice 1 first, then the README's own
// three log lines, with the name repair it tells them to answer.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc_lines.h"
#include "scenario.h"
#include "temp_dir.h"

namespace fwgt::testing {
namespace {

CommandResult RunFwgtIn(const TempDir& dir, const std::string& args, const std::string& keys) {
  dir.Write(".keys", keys);
  return RunCommand("cd " + ShellQuoted(dir.path().string()) + " && '" FWGT_BINARY "' " + args +
                    " <.keys");
}

TEST(DemoTest, TheReadmesFirstStepsAndItsThreeLogLinesDoWhatItSays) {
  TempDir dir;
  CopyDemo(dir);
  CommandResult run = RunFwgtIn(dir, "/U", "");
  EXPECT_EQ(0, run.status) << run.output;
  EXPECT_EQ("Data update completed.  Download filenames retrieved: 34\n", run.output);

  const std::vector<std::string> lines = LinesBetween(
      ReadSourceFile("README.md"), "cat >> build/demo-run/TM.USE <<'EOF'", "EOF");
  ASSERT_EQ(3u, lines.size());
  std::string log = dir.Read("TM.USE");
  for (const std::string& line : lines) log += line + "\n";  // as cat appends them
  dir.Write("TM.USE", log);

  // 1, the new name for the long one in each of the two passes, a key at the end, and quit.
  run = RunFwgtIn(dir, "", "1TLXFONTS.ZIP\nTLXFONTS.ZIP\n 7");
  EXPECT_EQ(0, run.status) << run.output;
  for (const char* file : {"ALPHA.FWX", "EXTEN.FWX"}) {
    SCOPED_TRACE(file);
    const std::string data = dir.Read(file);
    EXPECT_EQ(0u, data.find("FetchwrightCompendium v3.01\r\n 950407 \r\n 210945 \r\n 36 \r\n"));
    for (const char* name : {"TELIX322.ZIP", "TLXFONTS.ZIP", "MAIL.QWK    "}) {
      const std::string record = "\r\n" + std::string(name) + "\r\n";
      EXPECT_NE(std::string::npos, data.find(record)) << name;
      EXPECT_EQ(data.find(record), data.rfind(record)) << name << " is recorded once";
    }
  }
}

}  // namespace
}  // namespace fwgt::testing
