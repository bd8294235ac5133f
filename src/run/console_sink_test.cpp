#include "run/console_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dos/command_interpreter.h"
#include "dos/dos.h"
#include "files/file_system.h"
#include "scripted_frontend.h"
#include "temp_dir.h"

namespace fwgt::run {
namespace {

// The screen rows down to the last one written, trailing blanks cut.
std::string Rows(const console::Screen& s) {
  int last = 0;
  for (int r = 1; r <= console::Screen::kRows; ++r) {
    if (s.RowText(r).find_first_not_of(' ') != std::string::npos) last = r;
  }
  std::string text;
  for (int r = 1; r <= last; ++r) {
    std::string row = s.RowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

// dir /p on the console: a screenful, the prompt on row 24 at the key wait, then the rest.
TEST(ConsoleSinkTest, DirPausesOnTheScreenAtTheCursor) {
  testing::TempDir tmp;
  for (int i = 0; i < 30; ++i) tmp.Write("tm/F" + std::to_string(i) + ".TXT", "");
  dos::DriveMap drives;
  drives.Map('C', tmp.path());
  files::RealFileSystem host;
  dos::Dos dos(host, tmp.path() / "tm", drives);
  testing::ScriptedFrontend frontend(console::ParseKeys("x"));
  console::Console con(frontend);
  ConsoleSink screen(con);

  EXPECT_TRUE(dos::RunCommandLine(dos, "dir/p", screen));
  ASSERT_EQ(1u, frontend.waits().size());
  const std::string at_wait = Rows(frontend.waits()[0]);
  EXPECT_TRUE(at_wait.ends_with("\nPress any key to continue . . .\n")) << at_wait;
  EXPECT_EQ(24, std::count(at_wait.begin(), at_wait.end(), '\n')) << at_wait;
  EXPECT_EQ(0u, frontend.keys_left());
  const std::string after = Rows(con.screen());
  EXPECT_NE(std::string::npos, after.find("\n\n(continuing C:\\tm)\n")) << after;
  EXPECT_NE(std::string::npos, after.find("       32 file(s)")) << after;
}

}  // namespace
}  // namespace fwgt::run
