// cmake --install and cpack: the program, its manual and its man page land where a Linux user
// looks, name the places they landed in, and the README's and the man page's lines for cron and
// systemd work as written; the Debian package holds to Debian's rules.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

// A man page's source as its words read: without the break points (\:) and the marks against
// hyphenation (\%) an install puts into its paths, and with "\-" as the "-" it prints.
std::string Unescaped(std::string page) {
  const std::pair<std::string_view, std::string_view> kEscapes[] = {
      {"\\:", ""}, {"\\%", ""}, {"\\-", "-"}};
  for (const auto& [escape, text] : kEscapes) {
    for (size_t at = 0; (at = page.find(escape, at)) != std::string::npos; at += text.size()) {
      page.replace(at, escape.size(), text);
    }
  }
  return page;
}

// The warnings groff gives for a man page laid out as man does for an 80-column terminal,
// every warning turned on (-ww); -z formats without output, so only warnings are printed.
std::string ManPageWarnings(const fs::path& page) {
  const CommandResult render =
      RunCommand("groff -man -Tutf8 -ww -z -rLL=78n " + ShellQuoted(page.string()));
  return render.status == 0 ? render.output : "groff failed: " + render.output;
}

// The page as man shows it at 80 columns, in plain ASCII without overstriking.
std::string ManPageText(const fs::path& page) {
  return RunCommand("groff -man -Tascii -P-cbou -rLL=78n " + ShellQuoted(page.string()) +
                    " 2>/dev/null")
      .output;
}

// Fails unless the tool a test needs is installed (scripts/deps.sh --tests installs them all).
::testing::AssertionResult Installed(const std::string& tool) {
  if (Shell("command -v " + tool + " >/dev/null 2>&1") == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << tool << " is not installed: run scripts/deps.sh --tests";
}

const char kDoc[] = "share/doc/fwgt";

TEST(InstallTest, PutsTheProgramTheManualAndTheManPageUnderThePrefix) {
  TempDir dir;
  // Longer than a line of the man page, as a temporary or a deep prefix may be.
  const fs::path prefix = dir / "a_long_folder_name_as_temporary_directories_have_0123456789" /
                          "and_a_second_one_below_it_abcdefghijklmnopqrstuvwxyz" / "prefix";
  ASSERT_EQ(0, Shell(Install("", prefix)));
  EXPECT_EQ(0, Shell("'" + (prefix / "bin/fwgt").string() + "' --version >/dev/null"));
  const fs::path doc = prefix / kDoc;
  EXPECT_EQ(fs::file_size(fs::path(FWGT_SOURCE_DIR) / "doc/FWGT301.DOC"),
            fs::file_size(doc / "FWGT301.DOC"));
  EXPECT_TRUE(fs::exists(doc / "starter/setup.fwx"));
  const fs::path page = prefix / "share/man/man1/fwgt.1";
  ASSERT_TRUE(fs::exists(page));

  // The installed texts name this prefix's places, not the default prefix's.
  const std::string page_source = Unescaped(ReadFile(page));
  EXPECT_FALSE(Contains(page_source, "/usr/local/share")) << page_source;
  EXPECT_FALSE(Contains(page_source, "/usr/local/bin/")) << page_source;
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
  const fs::path staged = dir / "stage/usr/share/man/man1/fwgt.1";
  ASSERT_TRUE(fs::exists(staged));
  const std::string staged_page = Unescaped(ReadFile(staged));
  EXPECT_TRUE(Contains(staged_page, "\n.I /usr/share/doc/fwgt/FWGT301.DOC\n"));
  EXPECT_FALSE(Contains(staged_page, "stage"));

  // The page renders without a warning under the package's short prefix and under the long
  // one, whose paths must break over lines: after a slash, never hyphenated.
  ASSERT_TRUE(Installed("groff"));
  EXPECT_EQ("", ManPageWarnings(staged));
  EXPECT_EQ("", ManPageWarnings(page));
  std::string joined;
  std::istringstream rendered(ManPageText(page));
  for (std::string line; std::getline(rendered, line);) {
    const size_t words = line.find_first_not_of(' ');
    if (!joined.ends_with('/')) joined += '\n';
    if (words != std::string::npos) joined += line.substr(words);
  }
  EXPECT_TRUE(Contains(joined, "\n" + (doc / "FWGT301.DOC").string() + "\n")) << joined;
  const std::string text = ManPageText(staged);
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
CommandResult AsCron(const fs::path& home, const std::string& path, const std::string& command) {
  return RunCommand("env -i HOME=" + ShellQuoted(home.string()) + " PATH=" + ShellQuoted(path) +
                    " sh -c " + ShellQuoted(command) + " </dev/null");
}

// Cron's PATH holds the package's /usr/bin but neither /usr/local/bin nor ~/.local/bin: the
// README's one line (read from the README itself) must find the program however it was
// installed, and have cron mail only what needs the user. Each install has a home of its own
// with a record to update; /usr/local and /usr stand in temporary folders, the first put in
// the line's place for /usr/local, the second in cron's PATH for /usr/bin. The manual and the
// installed man page show the same line.
TEST(InstallTest, TheReadmesCrontabLineFindsEveryInstallAndMailsOnlyWhatNeedsTheUser) {
  const std::vector<std::string> readme =
      LinesBetween(ReadSourceFile("README.md"), "```crontab", "```");
  ASSERT_EQ(1u, readme.size()) << "the README's crontab block holds one line";
  const std::string line = readme[0];
  ASSERT_NE(std::string::npos, line.find("/usr/local/bin")) << line;
  const std::string cron_path = "/usr/bin:/bin";

  TempDir dir;
  struct CronCase {
    std::string name;
    std::string install;  // the install command
    std::string command;  // the line's command as this install meets it
    std::string path;     // cron's PATH as this install meets it
  };
  const fs::path usr_local = dir / "usr-local";
  const std::string readme_command = CronCommand(line);
  std::string usr_local_command = readme_command;
  usr_local_command.replace(usr_local_command.find("/usr/local"), std::string("/usr/local").size(),
                            usr_local.string());
  const std::vector<CronCase> installs = {
      {"package", Install("DESTDIR='" + (dir / "stage").string() + "'", "/usr"), readme_command,
       (dir / "stage/usr/bin").string() + ":" + cron_path},
      {"usr-local", Install("", usr_local), usr_local_command, cron_path},
      {"home-local", Install("", dir / "home-local/home/.local"), readme_command, cron_path},
  };
  for (const CronCase& install : installs) {
    SCOPED_TRACE(install.name);
    const std::string record = install.name + "/home/tm-record/";
    for (const char* name : {"setup.fwx", "ALPHA.FWX", "EXTEN.FWX"}) {
      dir.Write(record + name, ReadSourceFile(std::string("starter/") + name));
    }
    dir.Write(record + "TM.USE",
              Crlf({"20:14:53 03-14-95  Receive PKZ204G.EXE  Zmodem  1680 cps  success",
                    "20:23:59 03-14-95  Receive QMODEM45.ZIP Zmodem  1150 cps  success",
                    "22:38:03 03-15-95  Receive DOOM19S.ZIP  Zmodem  2210 cps  success"}));
    ASSERT_EQ(0, Shell(install.install));
    const fs::path home = dir / install.name / "home";
    // An update that went well mails nothing; the names are in the record.
    CommandResult run = AsCron(home, install.path, install.command);
    EXPECT_EQ(0, run.status) << install.command << "\n" << run.output;
    EXPECT_EQ("", run.output);
    EXPECT_TRUE(Contains(dir.Read(record + "ALPHA.FWX"), "QMODEM45.ZIP"));
    // One that stopped says why, and cron mails that.
    fs::remove(dir / (record + "TM.USE"));
    run = AsCron(home, install.path, install.command);
    EXPECT_NE(0, run.status);
    EXPECT_TRUE(Contains(run.output, "\nfwgt: ")) << run.output;
  }

  const std::string page = Unescaped(ReadFile(dir / "usr-local/share/man/man1/fwgt.1"));
  std::string page_line;
  if (const size_t at = page.find("\n0 3 * * *"); at != std::string::npos) {
    page_line = page.substr(at + 1, page.find('\n', at + 1) - at - 1);
  }
  EXPECT_EQ(line, page_line) << "the man page shows the README's crontab line";
  EXPECT_TRUE(Contains(ReadSourceFile("doc/FWGT301.DOC"), "\n    " + line + "\n"))
      << "the manual shows the README's crontab line";
}

TEST(InstallTest, TheSystemdUnitsPassSystemdsOwnCheck) {
  ASSERT_TRUE(Installed("systemd-analyze"));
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

// Makes the Debian package in `out` as the README does (scripts/package.sh, warnings as
// errors), with `maintainer` (such as "DEBFULLNAME=... DEBEMAIL=...") for the environment's
// own maintainer settings, under a umask that lets the group write (the package's modes must
// not follow it); the .deb made, or an empty path with the script's output in `log`.
fs::path MakePackage(const fs::path& out, const std::string& maintainer, std::string& log) {
  const CommandResult pack =
      RunCommand("umask 002; env -u DEBFULLNAME -u DEBEMAIL -u NAME -u EMAIL " + maintainer +
                 " FWGT_WERROR=ON '" FWGT_SOURCE_DIR "/scripts/package.sh' " +
                 ShellQuoted(out.string()));
  log = pack.output;
  if (pack.status != 0) return {};
  for (const fs::directory_entry& e : fs::directory_iterator(out)) {
    if (e.path().extension() == ".deb") return e.path();
  }
  return {};
}

// The Build ID note readelf shows for an ELF file.
std::string BuildId(const fs::path& file) {
  const std::string notes = RunCommand("readelf -n " + ShellQuoted(file.string())).output;
  const size_t at = notes.find("Build ID: ");
  return at == std::string::npos ? "" : notes.substr(at, notes.find('\n', at) - at);
}

// LICENSE's permission text: all that follows its copyright line and the empty line after it.
std::string LicenceGrant(const std::string& license) {
  const size_t at = license.find("\n\n", license.find("\nCopyright (c) "));
  return at == std::string::npos ? "" : license.substr(at + 2);
}

// The text of a copyright file's own "License: Expat" paragraph as plain lines: each line
// without its leading space, and " ." an empty one.
std::string ExpatParagraph(const std::string& copyright) {
  const std::string heading = "\nLicense: Expat\n";
  const size_t at = copyright.find(heading + " ");
  if (at == std::string::npos) return "";
  std::string text;
  std::istringstream lines(copyright.substr(at + heading.size()));
  for (std::string line; std::getline(lines, line) && line.starts_with(' ');) {
    text += (line == " ." ? "" : line.substr(1)) + "\n";
  }
  return text;
}

TEST(DebianPackageTest, IsBuiltAsDebianBuildsAndPassesItsChecks) {
  ASSERT_TRUE(Installed("dpkg-deb"));
  TempDir dir;
  std::string log;
  const fs::path deb = MakePackage(dir / "out", "", log);
  ASSERT_FALSE(deb.empty()) << log;

  // Debian's own check finds nothing, not even at its informational and pedantic levels.
  ASSERT_TRUE(Installed("lintian"));
  const CommandResult lintian =
      RunCommand("lintian --display-info --pedantic " + ShellQuoted(deb.string()) + " 2>" +
                 ShellQuoted((dir / "lintian-errors").string()));
  EXPECT_EQ(0, lintian.status) << dir.Read("lintian-errors");
  EXPECT_EQ("", lintian.output);

  const fs::path root = dir / "root";
  ASSERT_EQ(0, Shell("dpkg-deb -x " + ShellQuoted(deb.string()) + " " +
                     ShellQuoted(root.string())));
  // Built with Debian's hardening flags: PIE, stack protector, fortified functions, full
  // RELRO with immediate binding, and on x86 the control-flow protection (CET).
  const fs::path program = root / "usr/bin/fwgt";
  ASSERT_TRUE(Installed("hardening-check"));
  const std::string arch = RunCommand("dpkg --print-architecture").output;
  const bool x86 = arch == "amd64\n" || arch == "i386\n";
  const CommandResult hardening =
      RunCommand("hardening-check " + std::string(x86 ? "" : "--nocfprotection ") +
                 ShellQuoted(program.string()));
  EXPECT_EQ(0, hardening.status) << hardening.output;

  // The C++ runtime is the shared one Debian ships, and the package depends on every library
  // the program loads.
  const CommandResult needed = RunCommand("readelf -d " + ShellQuoted(program.string()));
  ASSERT_EQ(0, needed.status) << needed.output;
  EXPECT_TRUE(Contains(needed.output, "[libstdc++.so.6]")) << needed.output;
  const CommandResult depends = RunCommand("dpkg-deb -f " + ShellQuoted(deb.string()) + " Depends");
  for (const char* library : {"libc6", "libncursesw6", "libstdc++6"}) {
    EXPECT_TRUE(Contains(depends.output, library)) << library << " in " << depends.output;
  }
  const CommandResult version = RunCommand(ShellQuoted(program.string()) + " --version");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("FetchwrightCompendium 3.01\n", version.output);
  // Stripped, while the package build's own program (build-deb/fwgt), with the same build ID,
  // keeps the debug information for a debugger.
  const std::string sections = RunCommand("readelf -S " + ShellQuoted(program.string())).output;
  for (const char* section : {".debug_info", ".symtab", ".comment"}) {
    EXPECT_FALSE(Contains(sections, section)) << section << " in " << sections;
  }
  EXPECT_NE("", BuildId(program));
  EXPECT_EQ(BuildId(FWGT_SOURCE_DIR "/build-deb/fwgt"), BuildId(program));

  const fs::path doc = root / "usr" / kDoc;
  for (const char* file : {"FWGT301.DOC", "starter/setup.fwx", "starter/ALPHA.FWX",
                           "starter/EXTEN.FWX", "systemd/fwgt.path", "copyright", "changelog.gz"}) {
    EXPECT_TRUE(fs::exists(doc / file)) << file;
  }
  // The copyright file is machine-readable and grants the licence in LICENSE, word for word.
  const std::string copyright = ReadFile(doc / "copyright");
  EXPECT_TRUE(copyright.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_TRUE(Contains(copyright, "\nFiles: *\nCopyright: ") &&
              Contains(copyright, "\nLicense: Expat\n\n"))
      << copyright;
  const std::string grant = LicenceGrant(ReadSourceFile("LICENSE"));
  EXPECT_TRUE(grant.starts_with("Permission is hereby granted")) << grant;
  EXPECT_EQ(grant, ExpatParagraph(copyright));

  EXPECT_TRUE(Contains(ReadFile(doc / "systemd/fwgt.service"), "\nExecStart=/usr/bin/fwgt /U\n"));
  const fs::path page = root / "usr/share/man/man1/fwgt.1.gz";
  ASSERT_TRUE(fs::exists(page));
  const CommandResult page_source = RunCommand("gzip -dc " + ShellQuoted(page.string()));
  EXPECT_TRUE(Contains(Unescaped(page_source.output), "\n.I /usr/share/doc/fwgt/FWGT301.DOC\n"));
}

// As Debian's own tools do, the package names as its maintainer the DEBFULLNAME and DEBEMAIL
// of the one who makes it, in its control file and in its changelog's last line.
TEST(DebianPackageTest, TakesItsMaintainerFromDebfullnameAndDebemail) {
  ASSERT_TRUE(Installed("dpkg-deb"));
  TempDir dir;
  std::string log;
  const fs::path deb =
      MakePackage(dir / "out", "DEBFULLNAME='Ann Tester' DEBEMAIL=ann.tester@example.org", log);
  ASSERT_FALSE(deb.empty()) << log;
  const std::string maintainer = "Ann Tester <ann.tester@example.org>";
  EXPECT_EQ(maintainer + "\n",
            RunCommand("dpkg-deb -f " + ShellQuoted(deb.string()) + " Maintainer").output);
  const CommandResult changelog =
      RunCommand("dpkg-deb --fsys-tarfile " + ShellQuoted(deb.string()) +
                 " | tar -xO ./usr/share/doc/fwgt/changelog.gz | gzip -dc");
  EXPECT_TRUE(Contains(changelog.output, "\n -- " + maintainer + "  ")) << changelog.output;
}

}  // namespace
}  // namespace fwgt::testing
