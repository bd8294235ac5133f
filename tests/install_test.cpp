// cmake --install: the program, its manual and its man page land where a Linux user looks.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

// Runs a shell command line; its exit status, or -1 when it did not exit.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Install(const std::string& env, const fs::path& prefix) {
  return env + " '" FWGT_CMAKE "' --install '" FWGT_BUILD_DIR "' --prefix '" + prefix.string() +
         "' >/dev/null";
}

TEST(InstallTest, PutsTheProgramTheManualAndTheManPageUnderThePrefix) {
  TempDir dir;
  const fs::path prefix = dir / "prefix";
  ASSERT_EQ(0, Shell(Install("", prefix)));
  EXPECT_EQ(0, Shell("'" + (prefix / "bin/fwgt").string() + "' --version >/dev/null"));
  const fs::path doc = prefix / "share/doc/FetchwrightCompendium";
  EXPECT_EQ(fs::file_size(fs::path(FWGT_SOURCE_DIR) / "doc/FWGT301.DOC"),
            fs::file_size(doc / "FWGT301.DOC"));
  EXPECT_TRUE(fs::exists(doc / "starter/setup.fwx"));
  const fs::path page = prefix / "share/man/man1/fwgt.1";
  ASSERT_TRUE(fs::exists(page));

  // A staged install for a package: DESTDIR goes in front of the prefix.
  ASSERT_EQ(0, Shell(Install("DESTDIR='" + (dir / "stage").string() + "'", "/usr")));
  EXPECT_TRUE(fs::exists(dir / "stage/usr/bin/fwgt"));
  EXPECT_TRUE(fs::exists(dir / "stage/usr/share/man/man1/fwgt.1"));

  if (Shell("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  // -ww turns on every warning; -z formats without output, so only warnings are printed.
  ASSERT_EQ(0, Shell("groff -man -Tutf8 -ww -z '" + page.string() + "' >'" +
                     (dir / "warnings").string() + "' 2>&1"));
  EXPECT_EQ("", dir.Read("warnings"));
  // Plain ASCII text without overstriking, to look for words in it.
  ASSERT_EQ(0, Shell("groff -man -Tascii -P-cbou '" + page.string() + "' >'" +
                     (dir / "page").string() + "' 2>/dev/null"));
  const std::string text = dir.Read("page");
  for (const char* part : {"SYNOPSIS", "/U", "--help", "--version", "FWGT_DRIVE_", "NO_COLOR",
                           "setup.fwx", "EXIT STATUS", "crontab"}) {
    EXPECT_NE(std::string::npos, text.find(part)) << part;
  }
}

}  // namespace
}  // namespace fwgt::testing
