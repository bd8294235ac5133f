/*
 * Runs DOS command lines through RunCommandLine against a temporary directory tree and compares
 * the exact screen text, the files left behind and the returned result. A recording sink stands in
 * for the screen, and a file system that can fail a chosen write stands in for the disk. The
 * fixture's Run builds a new disk, Dos and sink for each command, so what carries over between
 * commands is the directory tree plus the drive map, printer and failure setting a test has put in
 * the fixture. The listing tests extend that fixture with a directory of known sizes and times.
 */
#include "dos/command_interpreter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "faulty_file_system.h"
#include "temp_dir.h"

namespace fwgt::dos {
namespace {

using testing::FaultyFileSystem;
using testing::TempDir;

namespace fs = std::filesystem;

// Noon on 20 December 2026, local time, for entries whose date and time a listing shows.
void SetNoon(const fs::path& p) {
  // tm counts years from 1900 and months from 0, so 126 and 11 are December 2026. The -1 leaves it
  // to mktime to work out whether summer time applies in the local zone.
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 20;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  struct timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
  // A link gets the time itself, not the file it leads to. ASSERT_EQ in a helper leaves only the
  // helper: the calling code goes on after a failure.
  ASSERT_EQ(0, ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW));
}

// Keeps what a command wrote: lines end in "\n", and each key wait keeps the text written
// before it.
class RecordingSink final : public OutputSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  void WriteLine(std::string_view text) override {
    text_ += text;
    text_ += '\n';
  }
  // Each entry is a snapshot of the whole text so far, not just the part since the previous wait.
  // It returns at once, so a paused listing runs on to its end.
  void WaitForKey() override { waits_.push_back(text_); }

  const std::string& text() const { return text_; }
  const std::vector<std::string>& waits() const { return waits_; }

 private:
  std::string text_;
  std::vector<std::string> waits_;
};

class CommandInterpreterTest : public ::testing::Test {
 protected:
  CommandInterpreterTest() {
    tmp_.Write("dos/tm/ALPHA.FWX", "301\r\n");
    drives_.Map('C', tmp_.path() / "dos");
  }

  /// Runs one command line in C:\tm and returns what it wrote.
  std::string Run(const std::string& line) {
    FaultyFileSystem disk;
    Dos dos(disk, tmp_.path() / "dos/tm", drives_);
    dos.set_printer(printer_);
    // Zero means no failure; 1 makes the first write of the command fail as on a full disk.
    if (fail_at_ > 0) disk.FailWriteAt(fail_at_, ENOSPC);
    // Starts from an empty record, so sink_ holds the last command only and its waits can be
    // examined after Run returns.
    sink_ = RecordingSink();
    RunCommandLine(dos, line, sink_);
    return sink_.text();
  }

  TempDir tmp_;
  DriveMap drives_;
  printer::Printer printer_;
  int fail_at_ = 0;
  RecordingSink sink_;
};

TEST_F(CommandInterpreterTest, CdShowsOrCapturesTheCurrentDirectory) {
  // Redirected output leaves the screen empty, and its lines end in "\r\n" in the file where the
  // sink records "\n".
  EXPECT_EQ("", Run("cd > curdir.fwx"));
  EXPECT_EQ("C:\\tm\r\n", tmp_.Read("dos/tm/curdir.fwx"));
  EXPECT_EQ("C:\\tm\n", Run("CD"));
  // A change of directory is only checked, so success prints nothing and the next command still
  // runs in C:\tm.
  EXPECT_EQ("", Run("cd \\"));
  EXPECT_EQ("Invalid directory\n", Run("cd nowhere"));
  // The redirection file is opened before the command runs; when that fails, the message goes to
  // the screen instead.
  EXPECT_EQ("File creation error\n", Run("cd > no\\dir\\curdir.fwx"));

  // With no drive mapped, the current directory is shown as the host's own path.
  drives_ = DriveMap();
  Run("cd >curdir.fwx");
  EXPECT_EQ((tmp_.path() / "dos/tm").string() + "\r\n", tmp_.Read("dos/tm/curdir.fwx"));
}

TEST_F(CommandInterpreterTest, Copy) {
  tmp_.Write("dos/tm/alpha.bak", "older back-up");
  EXPECT_EQ("        1 file(s) copied\n", Run("copy ALPHA.FWX ALPHA.BAK"));
  EXPECT_EQ("301\r\n", tmp_.Read("dos/tm/alpha.bak"));
  EXPECT_FALSE(fs::exists(tmp_.path() / "dos/tm/ALPHA.BAK"));  // the old copy's own name is kept

  // A directory as target takes the source's name as it stands on the disk, hence ALPHA.FWX
  // although the command was typed in lower case.
  EXPECT_EQ("        1 file(s) copied\n", Run("copy alpha.fwx \\"));
  EXPECT_EQ("301\r\n", tmp_.Read("dos/ALPHA.FWX"));

  EXPECT_EQ("File not found - alphaprn.fwx\n        0 file(s) copied\n",
            Run("copy alphaprn.fwx alphaprn.bak"));
  EXPECT_FALSE(fs::exists(tmp_.path() / "dos/tm/alphaprn.bak"));
  EXPECT_EQ("File cannot be copied onto itself\n        0 file(s) copied\n",
            Run("copy ALPHA.FWX alpha.fwx"));
  EXPECT_EQ("Invalid path\n        0 file(s) copied\n", Run("copy ALPHA.FWX MY?.BAK"));
  // The parameter count is checked before the source is looked up, so A need not exist, and no
  // count line follows.
  EXPECT_EQ("Too many parameters - C\n", Run("copy A B C"));
}

TEST_F(CommandInterpreterTest, AFailedCopyLeavesTheOldCopy) {
  tmp_.Write("dos/tm/ALPHA.BAK", "older back-up");
  // The write fails while the new copy still lacks its final name, so the older back-up is
  // untouched.
  fail_at_ = 1;
  EXPECT_EQ("Insufficient disk space\n        0 file(s) copied\n", Run("copy ALPHA.FWX ALPHA.BAK"));
  EXPECT_EQ("older back-up", tmp_.Read("dos/tm/ALPHA.BAK"));
}

// The caller learns whether the command did its work (a back-up must not pass for made).
TEST_F(CommandInterpreterTest, TheResultSaysWhetherTheCommandWorked) {
  RecordingSink screen;
  FaultyFileSystem disk;
  Dos dos(disk, tmp_.path() / "dos/tm", drives_);
  EXPECT_TRUE(RunCommandLine(dos, "copy ALPHA.FWX ALPHA.BAK", screen));
  EXPECT_TRUE(RunCommandLine(dos, "del ALPHA.BAK", screen));
  for (const char* failing : {"copy ALPHA.FWX MY?.BAK", "copy NONE.FWX X", "copy A B C",
                              "del NONE.FWX", "frobnicate", "cd nowhere"}) {
    EXPECT_FALSE(RunCommandLine(dos, failing, screen)) << failing;
  }
  disk.FailWriteAt(1, ENOSPC);
  EXPECT_FALSE(RunCommandLine(dos, "copy ALPHA.FWX ALPHA.BAK", screen));

  // What failed, in more words than DOS gives: the host's reason, the printer's own.
  tmp_.Write("dos/tm/ALPHA.BAK", "read-only");
  fs::permissions(tmp_.path() / "dos/tm/ALPHA.BAK", fs::perms::owner_read);
  const CommandResult refused = RunCommandLine(dos, "copy ALPHA.FWX ALPHA.BAK", screen);
  EXPECT_FALSE(refused);
  EXPECT_EQ((tmp_.path() / "dos/tm/ALPHA.BAK").string() + ": the file is read-only", refused.cause);
  // Where there is no further cause to give, the cause is the DOS message itself.
  EXPECT_EQ("File not found - NONE.FWX", RunCommandLine(dos, "copy NONE.FWX X", screen).cause);
  const CommandResult unprinted = RunCommandLine(dos, "copy ALPHA.FWX lpt1", screen);
  EXPECT_FALSE(unprinted);
  EXPECT_EQ("no print spooler was found (lp or lpr)", unprinted.cause);
  EXPECT_EQ("", RunCommandLine(dos, "del ALPHA.BAK", screen).cause);
}

TEST_F(CommandInterpreterTest, CopyToThePrinter) {
  tmp_.Write("dos/tm/alphaprn.fwx", "report\r\n");
  EXPECT_EQ("Write fault error writing device LPT1\n        0 file(s) copied\n",
            Run("copy alphaprn.fwx lpt1"));
  printer_ = printer::Printer::ToDevice(tmp_.path() / "lpt1.out");
  EXPECT_EQ("        1 file(s) copied\n", Run("copy alphaprn.fwx lpt1"));
  EXPECT_EQ("report\r\n", tmp_.Read("lpt1.out"));
  EXPECT_TRUE(fs::exists(tmp_.path() / "dos/tm/alphaprn.fwx"));
  // The device name is recognised before the target is resolved as a path, so no file called lpt1
  // appears.
  EXPECT_FALSE(fs::exists(tmp_.path() / "dos/tm/lpt1"));
}

TEST_F(CommandInterpreterTest, DelAndUnknownCommands) {
  tmp_.Write("dos/tm/temp.fwx", "x");
  EXPECT_EQ("", Run("del temp.fwx"));
  EXPECT_FALSE(fs::exists(tmp_.path() / "dos/tm/temp.fwx"));
  EXPECT_EQ("File not found\n", Run("del temp.fwx"));
  // Nothing typed is handed to a shell: these are just unknown commands.
  for (const char* line : {"echo hi > pwned", "rm -rf ..", "ALPHA.FWX", "$(touch x)", "&"}) {
    EXPECT_EQ("Bad command or file name\n", Run(line)) << line;
  }
  EXPECT_TRUE(fs::exists(tmp_.path() / "dos/tm/ALPHA.FWX"));
  // The command word is looked up before the redirection is opened, so an unknown command creates
  // no file.
  EXPECT_FALSE(fs::exists(tmp_.path() / "dos/tm/pwned"));
  EXPECT_EQ("", Run("   "));
}

class DirTest : public CommandInterpreterTest {
 protected:
  DirTest() {
    for (const char* name : {"dl/b.zip", "dl/A.ZIP", "dl/notes.txt", "dl/sub/x"}) {
      tmp_.Write(std::string("dos/") + name, "12345");
    }
    tmp_.Write("dos/dl/.hidden", "");
    // Times are set after all the writing, since adding an entry changes its directory's time.
    // "dl" and "dl/.." are what the listing shows as "." and "..".
    for (const char* name : {"dl/b.zip", "dl/A.ZIP", "dl/notes.txt", "dl/sub", "dl", "dl/.."}) {
      SetNoon(tmp_.path() / "dos" / name);
    }
  }

  // The listing without the rows that depend on the machine (serial number, bytes free).
  static std::string Stable(const std::string& rows) {
    std::string out;
    std::size_t start = 0;
    while (start < rows.size()) {
      std::size_t end = rows.find('\n', start);
      std::string row = rows.substr(start, end - start);
      if (row.find("Serial Number") == std::string::npos &&
          row.find("bytes free") == std::string::npos) {
        out += row + "\n";
      }
      start = end + 1;
    }
    return out;
  }
};

TEST_F(DirTest, ListsWithPatternsInDosColumns) {
  const std::string heading =
      "\n"
      " Volume in drive C has no label\n"
      " Directory of C:\\dl\n"
      "\n";
  const std::string dots =
      ".            <DIR>         12-20-26  12:00p\n"
      "..           <DIR>         12-20-26  12:00p\n";
  const std::string zips =
      "A        ZIP             5 12-20-26  12:00p\n"
      "b        zip             5 12-20-26  12:00p\n";
  // Directories count as files but add no bytes: ".", "..", three files of 5 bytes and "sub" give
  // 6 files and 15 bytes, with .hidden left out. Wide cells are 16 characters, five to a row, so
  // "[sub]" starts a second row.
  struct Case {
    const char* line;
    std::string rows;
  } cases[] = {
      {"dir C:\\DL\\*.ZIP", heading + zips + "        2 file(s)             10 bytes\n"},
      {"dir \\dl\\*.*", heading + dots + zips +
                            "notes    txt             5 12-20-26  12:00p\n"
                            "sub          <DIR>         12-20-26  12:00p\n"
                            "        6 file(s)             15 bytes\n"},
      {"dir c:\\dl\\N*", heading + "notes    txt             5 12-20-26  12:00p\n"
                                   "        1 file(s)              5 bytes\n"},
      {"dir c:\\dl\\notes.txt", heading + "notes    txt             5 12-20-26  12:00p\n"
                                          "        1 file(s)              5 bytes\n"},
      {"dir c:\\DL", heading + dots + zips +
                         "notes    txt             5 12-20-26  12:00p\n"
                         "sub          <DIR>         12-20-26  12:00p\n"
                         "        6 file(s)             15 bytes\n"},
      {"dir c:\\dl\\*.zip/w", heading + "A.ZIP           b.zip\n"
                                        "        2 file(s)             10 bytes\n"},
      {"dir /W c:\\dl\\*.*", heading + "[.]             [..]            A.ZIP           b.zip  "
                                       "         notes.txt\n"
                                       "[sub]\n"
                                       "        6 file(s)             15 bytes\n"},
      {"dir c:\\dl\\*.arc", heading + "File not found\n"},
      {"dir c:\\nodir\\*.zip", "\nFile not found\n"},
      {"dir q:\\", "Invalid drive\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.rows, Stable(Run(c.line))) << c.line;

  // Checks that the two machine-dependent rows Stable removes are really printed.
  std::string full = Run("dir c:\\dl\\*.zip");
  EXPECT_NE(std::string::npos, full.find(" Volume Serial Number is ")) << full;
  EXPECT_NE(std::string::npos, full.find(" bytes free\n")) << full;
}

// A "/" that is not a switch belongs to the path, so a host path lists that directory.
TEST_F(DirTest, HostPathsWithSlashesAndSwitches) {
  drives_ = DriveMap();
  std::string dl = (tmp_.path() / "dos/dl").string();
  // Only the final "/w" is a switch here; without a mapped drive the heading also has no volume
  // rows.
  std::string rows = Stable(Run("dir " + dl + "/*.zip/w"));
  EXPECT_EQ("\n Directory of " + dl + "\n\nA.ZIP           b.zip\n" +
                "        2 file(s)             10 bytes\n",
            rows);
}

TEST_F(DirTest, PausesPerScreenful) {
  for (int i = 0; i < 30; ++i) tmp_.Write("dos/tm/F" + std::to_string(i) + ".TXT", "");
  std::string rows = Run("dir/p");
  // Twenty-three lines, then the prompt on the screen's 24th row, the key not yet given.
  ASSERT_EQ(1u, sink_.waits().size());
  const std::string& at_wait = sink_.waits()[0];
  EXPECT_TRUE(at_wait.ends_with("\nPress any key to continue . . .")) << at_wait;
  EXPECT_EQ(23u, std::count(at_wait.begin(), at_wait.end(), '\n')) << at_wait;
  EXPECT_NE(std::string::npos, rows.find("(continuing C:\\tm)\n")) << rows;
  // The thirty new files, ALPHA.FWX, "." and ".." make 33 entries. At five to a row, the wide form
  // needs only seven rows.
  EXPECT_NE(std::string::npos, rows.find("       33 file(s)")) << rows;

  // Wide, the same directory fits one screen: no pause.
  rows = Run("dir/w/p");
  EXPECT_TRUE(sink_.waits().empty());
  EXPECT_NE(std::string::npos, rows.find("[.]             [..]")) << rows;
}

}  // namespace
}  // namespace fwgt::dos
