// cmake --install and cpack: the program, its manual and its man page land where a Linux user
// looks, name the places they landed in, and the README's and the man page's lines for cron and
// systemd work as written.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc_lines.h"
#include "scenario.h"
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

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

const char kDoc[] = "share/doc/FetchwrightCompendium";

TEST(InstallTest, PutsTheProgramTheManualAndTheManPageUnderThePrefix) {
  TempDir dir;
  const fs::path prefix = dir / "prefix";
  ASSERT_EQ(0, Shell(Install("", prefix)));
  EXPECT_EQ(0, Shell("'" + (prefix / "bin/fwgt").string() + "' --version >/dev/null"));
  const fs::path doc = prefix / kDoc;
  EXPECT_EQ(fs::file_size(fs::path(FWGT_SOURCE_DIR) / "doc/FWGT301.DOC"),
            fs::file_size(doc / "FWGT301.DOC"));
  EXPECT_TRUE(fs::exists(doc / "starter/setup.fwx"));
  fs::path page = prefix / "share/man/man1/fwgt.1";
  ASSERT_TRUE(fs::exists(page));

  // The installed texts name this prefix's places, not the default prefix's.
  const std::string page_source = ReadFile(page);
  EXPECT_FALSE(Contains(page_source, "/usr/local")) << page_source;
  EXPECT_TRUE(Contains(page_source, (doc / "FWGT301.DOC").string()));
  EXPECT_TRUE(Contains(ReadFile(doc / "systemd/fwgt.service"),
                       "\nExecStart=" + (prefix / "bin/fwgt").string() + " /U\n"));
  const CommandResult help = RunCommand(ShellQuoted((prefix / "bin/fwgt").string()) + " --help");
  EXPECT_EQ(0, help.status);
  EXPECT_TRUE(Contains(help.output, "\n  " + (doc / "FWGT301.DOC").string() + "\n")) << help.output;
  // Started where there is no setup.fwx, it names the installed starter files.
  const CommandResult no_setup =
      RunCommand("cd " + ShellQuoted(dir.path().string()) + " && " +
                 ShellQuoted((prefix / "bin/fwgt").string()) + " /U </dev/null");
  EXPECT_TRUE(Contains(no_setup.output, (doc / "starter").string())) << no_setup.output;

  // A staged install for a package: DESTDIR goes in front of the prefix, and not into the texts.
  ASSERT_EQ(0, Shell(Install("DESTDIR='" + (dir / "stage").string() + "'", "/usr")));
  EXPECT_TRUE(fs::exists(dir / "stage/usr/bin/fwgt"));
  ASSERT_TRUE(fs::exists(dir / "stage/usr/share/man/man1/fwgt.1"));
  const std::string staged_page = ReadFile(dir / "stage/usr/share/man/man1/fwgt.1");
  EXPECT_TRUE(Contains(staged_page, "\n.I /usr/share/doc/FetchwrightCompendium/FWGT301.DOC\n"));
  EXPECT_FALSE(Contains(staged_page, "stage"));

  if (Shell("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
  // The page as a package installs it: a long temporary prefix could not be fitted to the line.
  page = dir / "stage/usr/share/man/man1/fwgt.1";
  // -ww turns on every warning; -z formats without output, so only warnings are printed.
  ASSERT_EQ(0, Shell("groff -man -Tutf8 -ww -z '" + page.string() + "' >'" +
                     (dir / "warnings").string() + "' 2>&1"));
  EXPECT_EQ("", dir.Read("warnings"));
  // Plain ASCII text without overstriking, to look for words in it.
  ASSERT_EQ(0, Shell("groff -man -Tascii -P-cbou '" + page.string() + "' >'" +
                     (dir / "page").string() + "' 2>/dev/null"));
  const std::string text = dir.Read("page");
  for (const char* part : {"SYNOPSIS", "/U", "--help", "--version", "FWGT_DRIVE_", "NO_COLOR",
                           "setup.fwx", "EXIT STATUS", "crontab", "PathChanged="}) {
    EXPECT_NE(std::string::npos, text.find(part)) << part;
  }
}

// The command of a crontab line: what follows its five time fields.
std::string CronCommand(const std::string& line) {
  size_t at = 0;
  for (int field = 0; field < 5; ++field) {
    at = line.find_first_not_of(' ', at);
    at = line.find(' ', at);
  }
  return line.substr(line.find_first_not_of(' ', at));
}

// Runs a command as cron does: sh, a HOME, and cron's PATH alone.
CommandResult AsCron(const fs::path& home, const std::string& command) {
  return RunCommand("env -i HOME=" + ShellQuoted(home.string()) + " PATH=/usr/bin:/bin sh -c " +
                    ShellQuoted(command) + " </dev/null");
}

// Cron's PATH holds neither /usr/local/bin nor ~/.local/bin: the README's line (read from the
// README itself, with the prefix of this install for /usr/local) and the installed man page's
// line must find the program anyway.
TEST(InstallTest, TheDocumentedCrontabLinesRunUnderCronsPath) {
  TempDir dir;
  const fs::path prefix = dir / "prefix";
  ASSERT_EQ(0, Shell(Install("", prefix)));
  const fs::path home = dir / "home";
  for (const char* name : {"setup.fwx", "ALPHA.FWX", "EXTEN.FWX"}) {
    dir.Write("home/tm-record/" + std::string(name), ReadSourceFile(std::string("starter/") + name));
  }
  dir.Write("home/tm-record/TM.USE",
            Crlf({"20:14:53 03-14-95  Receive PKZ204G.EXE  Zmodem  1680 cps  success",
                  "20:23:59 03-14-95  Receive QMODEM45.ZIP Zmodem  1150 cps  success",
                  "22:38:03 03-15-95  Receive DOOM19S.ZIP  Zmodem  2210 cps  success"}));

  const std::vector<std::string> readme =
      LinesBetween(ReadSourceFile("README.md"), "```crontab", "```");
  ASSERT_EQ(1u, readme.size()) << "the README's crontab block holds one line";
  std::string line = readme[0];
  ASSERT_NE(std::string::npos, line.find("/usr/local/bin/fwgt")) << line;
  line.replace(line.find("/usr/local"), std::string("/usr/local").size(), prefix.string());
  CommandResult run = AsCron(home, CronCommand(line));
  EXPECT_EQ(0, run.status) << line << "\n" << run.output;
  EXPECT_EQ("Data update completed.  Download filenames retrieved: 3\n", run.output);

  std::string page_line;
  const std::string page = ReadFile(prefix / "share/man/man1/fwgt.1");
  if (const size_t at = page.find("\n0 3 * * *"); at != std::string::npos) {
    page_line = page.substr(at + 1, page.find('\n', at + 1) - at - 1);
  }
  ASSERT_NE("", page_line) << "the man page shows a crontab line";
  for (size_t at; (at = page_line.find("\\-")) != std::string::npos;) page_line.erase(at, 1);
  run = AsCron(home, CronCommand(page_line));
  EXPECT_EQ(0, run.status) << page_line << "\n" << run.output;
  EXPECT_EQ("Data update completed.  Download filenames retrieved: 0\n", run.output);
}

TEST(InstallTest, TheSystemdUnitsPassSystemdsOwnCheck) {
  if (Shell("command -v systemd-analyze >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "systemd-analyze is not installed";
  }
  TempDir dir;
  const fs::path prefix = dir / "prefix";
  ASSERT_EQ(0, Shell(Install("", prefix)));
  fs::create_directories(dir / "runtime");
  fs::permissions(dir / "runtime", fs::perms::owner_all);
  // As user units, where they are meant to go; verify also finds that ExecStart= can run.
  const CommandResult verify = RunCommand(
      "cd " + ShellQuoted((prefix / kDoc / "systemd").string()) +
      " && env HOME=" + ShellQuoted((dir / "home").string()) +
      " XDG_RUNTIME_DIR=" + ShellQuoted((dir / "runtime").string()) +
      " systemd-analyze --user verify fwgt.service fwgt.timer fwgt.path");
  if (Contains(verify.output, "Failed to initialize manager")) {
    GTEST_SKIP() << "systemd-analyze cannot run here: " << verify.output;
  }
  EXPECT_EQ(0, verify.status) << verify.output;
  EXPECT_EQ("", verify.output);
}

TEST(DebianPackageTest, InstallsUnderUsrDeclaresItsLibrariesAndRuns) {
  if (Shell("command -v dpkg-deb >/dev/null 2>&1") != 0) GTEST_SKIP() << "dpkg-deb is missing";
  TempDir dir;
  const CommandResult pack =
      RunCommand("'" FWGT_CPACK "' --config '" FWGT_BUILD_DIR "/CPackConfig.cmake' -G DEB -B " +
                 ShellQuoted((dir / "out").string()));
  ASSERT_EQ(0, pack.status) << pack.output;
  fs::path deb;
  for (const fs::directory_entry& e : fs::directory_iterator(dir / "out")) {
    if (e.path().extension() == ".deb") deb = e.path();
  }
  ASSERT_FALSE(deb.empty()) << pack.output;

  const fs::path root = dir / "root";
  ASSERT_EQ(0, Shell("dpkg-deb -x " + ShellQuoted(deb.string()) + " " +
                     ShellQuoted(root.string())));
  // The C++ runtime is linked into the release build and shared in the sanitizer builds:
  // the package names it exactly when the program loads it.
  const CommandResult needed =
      RunCommand("readelf -d " + ShellQuoted((root / "usr/bin/fwgt").string()));
  ASSERT_EQ(0, needed.status) << needed.output;
  std::vector<std::string> libraries = {"libc6", "libncursesw6"};
  if (Contains(needed.output, "libstdc++.so")) libraries.push_back("libstdc++6");
  const CommandResult depends = RunCommand("dpkg-deb -f " + ShellQuoted(deb.string()) + " Depends");
  for (const std::string& library : libraries) {
    EXPECT_TRUE(Contains(depends.output, library)) << library << " in " << depends.output;
  }
  EXPECT_EQ(Contains(needed.output, "libstdc++.so"), Contains(depends.output, "libstdc++6"))
      << depends.output;
  const CommandResult version = RunCommand(ShellQuoted((root / "usr/bin/fwgt").string()) +
                                           " --version");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("FetchwrightCompendium 3.01\n", version.output);
  const fs::path doc = root / "usr" / kDoc;
  for (const char* file : {"FWGT301.DOC", "starter/setup.fwx", "starter/ALPHA.FWX",
                           "starter/EXTEN.FWX", "systemd/fwgt.path"}) {
    EXPECT_TRUE(fs::exists(doc / file)) << file;
  }
  ASSERT_TRUE(fs::exists(root / "usr/share/man/man1/fwgt.1"));
  EXPECT_TRUE(Contains(ReadFile(root / "usr/share/man/man1/fwgt.1"),
                       "\n.I /usr/share/doc/FetchwrightCompendium/FWGT301.DOC\n"));
  EXPECT_TRUE(Contains(ReadFile(doc / "systemd/fwgt.service"), "\nExecStart=/usr/bin/fwgt /U\n"));
}

}  // namespace
}  // namespace fwgt::testing
