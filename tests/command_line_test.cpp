// The program as cron or a pipe runs it: no terminal, keys from standard input, the final
// screen on standard output, and an exit status that tells how the run ended.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "console/exit_status.h"
#include "scenario.h"
#include "shell_run.h"

namespace fwgt::testing {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;    // standard error with each of its "fwgt: " lines whole again
  std::string shown;  // standard error as written, long lines wrapped for the terminal
};

// Standard error with the lines a "fwgt: " line was wrapped into joined again.
std::string Unwrapped(const std::string& text) {
  std::string joined;
  bool in_program_line = false;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = std::string_view(text).substr(at, end - at);
    if (in_program_line && line.starts_with("      ") && line.size() > 6 && line[6] != ' ') {
      joined.back() = ' ';
      joined += line.substr(6);
    } else {
      in_program_line = line.starts_with("fwgt: ");
      joined += line;
    }
    if (end < text.size()) joined += '\n';
    at = end + 1;
  }
  return joined;
}

// Runs the program in dir with the given bytes as its standard input; no drive is mapped.
// `env` holds NAME=value settings of its environment.
Outcome RunFwgt(const TempDir& dir, const std::string& args, const std::string& input,
                const std::string& stdout_to = ".stdout", const std::string& env = "") {
  dir.Write(".stdin", input);
  const std::string cmd = "cd '" + dir.path().string() + "' && env -u FWGT_DRIVE_C " + env +
                          " '" FWGT_BINARY "' " + args + " <.stdin >" + stdout_to + " 2>.stderr";
  const int raw = std::system(cmd.c_str());
  const std::string err = dir.Read(".stderr");
  Outcome o{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1,
            dir.Exists(".stdout") ? dir.Read(".stdout") : "", Unwrapped(err), err};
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
  EXPECT_NE(std::string::npos, help.out.find("--version"));
  EXPECT_EQ(std::string::npos, help.out.find("Enter choice:"));
  Outcome version = RunFwgt(dir, "--version", "");
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("FetchwrightCompendium 3.01\n", version.out);
}

// A text that could not be printed is no answer: a line on standard error and status 1.
TEST(CommandLineTest, HelpAndVersionFailWhenTheirTextCannotBeWritten) {
  TempDir dir;
  for (const char* args : {"--help", "--version"}) {
    SCOPED_TRACE(args);
    Outcome o = RunFwgt(dir, args, "", "/dev/full");
    EXPECT_EQ(exit_status::kStopped, o.status);
    EXPECT_EQ("fwgt: standard output: No space left on device\n", o.err);
  }
}

using StatusList = std::vector<std::pair<int, std::string>>;

// The list after "Exit status:" in --help: each status with its meaning, the meaning's
// continuation lines joined to it.
StatusList HelpStatuses(const std::string& help) {
  StatusList list;
  std::istringstream in(help.substr(help.find("Exit status:\n") + 13));
  for (std::string line; std::getline(in, line) && !line.empty();) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    std::string text;
    std::getline(words >> std::ws, text);
    if (std::isdigit(static_cast<unsigned char>(word[0]))) {
      list.emplace_back(std::stoi(word), text);
    } else if (!list.empty()) {
      list.back().second += " " + word + (text.empty() ? "" : " " + text);
    }
  }
  return list;
}

// The numbers the man page's EXIT STATUS section names, from the tag line after each .TP.
std::vector<int> ManPageStatuses() {
  std::ifstream page(FWGT_SOURCE_DIR "/doc/fwgt.1");
  std::vector<int> numbers;
  bool in_section = false;
  bool tag_next = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SH")) in_section = line == ".SH EXIT STATUS";
    if (!in_section) continue;
    if (tag_next) {
      std::string digits;
      for (char c : line + " ") {
        if (std::isdigit(static_cast<unsigned char>(c))) {
          digits += c;
        } else if (!digits.empty()) {
          numbers.push_back(std::stoi(digits));
          digits.clear();
        }
      }
    }
    tag_next = line == ".TP";
  }
  return numbers;
}

// --help prints the table of exit statuses; the man page must name the same ones.
TEST(CommandLineTest, HelpAndTheManPageListEveryExitStatusOfTheTable) {
  StatusList table;
  std::vector<int> numbers;
  for (const exit_status::Meaning& m : exit_status::kMeanings) {
    table.emplace_back(m.status, std::string(m.text));
    numbers.push_back(m.status);
  }
  TempDir dir;
  EXPECT_EQ(table, HelpStatuses(RunFwgt(dir, "--help", "").out));
  EXPECT_EQ(numbers, ManPageStatuses());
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

// A key or a line needed when standard input has nothing left: the program stops there with
// status 3, says so, and changes no data file.
TEST(CommandLineTest, InputThatRunsOutEndsTheProgramWithStatusThree) {
  struct Case {
    const char* title;
    const char* args;
    const char* input;
    bool backups_asked;  // setup.fwx asks for back-up names, also under /U
    const char* shown;   // a row of the screen the run stopped at
    bool screen_on_stderr;
  };
  const Case cases[] = {
      {"a key at the main menu", "", "", false, "Enter choice:", false},
      {"a line at the search", "", "5", false,
       "Input argument to search for, or (N)arrow/Broaden search:", false},
      {"a line half typed", "", "5tel", false,
       "Input argument to search for, or (N)arrow/Broaden search: tel", false},
      {"a back-up name under /U", "/U", "", true, "Enter back-up filename for ALPHA.FWX:", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    CopyDemo(dir);
    if (c.backups_asked) {
      testing::Setup setup;
      setup.backup = "YES";
      setup.prompting = "yes";
      dir.Write("setup.fwx", setup.Bytes());
    }
    const std::string alpha = dir.Read("ALPHA.FWX");
    const std::string exten = dir.Read("EXTEN.FWX");
    const Outcome o = RunFwgt(dir, c.args, c.input);
    EXPECT_EQ(3, o.status);
    EXPECT_NE(std::string::npos, (c.screen_on_stderr ? o.err : o.out).find(c.shown))
        << o.out << o.err;
    EXPECT_NE(std::string::npos, o.err.find("fwgt: a key was needed but standard input has run out"))
        << o.err;
    EXPECT_EQ(alpha, dir.Read("ALPHA.FWX"));
    EXPECT_EQ(exten, dir.Read("EXTEN.FWX"));
  }
}

// Cron mails whatever a run prints: a run that went well prints its result line alone.
TEST(CommandLineTest, UnattendedUpdatePrintsTheResultLineAloneAndExitsZero) {
  TempDir dir;
  CopyDemo(dir);
  Outcome o = RunFwgt(dir, "/U", "");
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_EQ("Data update completed.  Download filenames retrieved: 34\n", o.out);
  EXPECT_EQ("", o.err);
  // Nothing new the second time.
  o = RunFwgt(dir, "/u", "");
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_EQ("Data update completed.  Download filenames retrieved: 0\n", o.out);
}

// Cron and a path unit start the update often, and it shows no screen: it opens no terminal
// library and no terminal description, which only a screen needs (linked into the program
// or loaded by it).
TEST(CommandLineTest, AnUnattendedUpdateLoadsNoTerminalLibrary) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  TempDir dir;
  CopyDemo(dir);
  const Outcome o = RunFwgt(dir, "/U", "", ".stdout",
                            "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=%file -o .trace");
  EXPECT_EQ(0, o.status) << o.err;
  const std::string opened = dir.Read(".trace");
  EXPECT_NE(std::string::npos, opened.find("setup.fwx")) << "strace told nothing: " << opened;
  for (const char* part : {"ncurses", "tinfo", "terminfo"}) {
    EXPECT_EQ(std::string::npos, opened.find(part)) << opened;
  }
}

// A run that did not go well leaves standard output empty; standard error has the alert's
// text and a line that names the file and the cause.
TEST(CommandLineTest, UnattendedFailuresSayOnStandardErrorWhichFileAndWhy) {
  struct Case {
    const char* title;
    std::function<void(TempDir&)> files;
    const char* screen;  // a row of the alert
    std::string line;    // the last line of standard error; "{dir}" is the directory
  } cases[] = {
      {"a usage log on a drive that is not mapped",
       [](TempDir& d) {
         CopyDemo(d);
         testing::Setup setup;
         setup.log_path = "C:\\TM";
         d.Write("setup.fwx", setup.Bytes());
       },
       "ERROR: File not found.",
       "fwgt: run-time error 76 ended the run: C:\\TM\\TM.USE: drive C: is not mapped (set "
       "FWGT_DRIVE_C to the directory it stands for)"},
      {"no setup.fwx", [](TempDir&) {}, "ERROR: File not found.",
       "fwgt: run-time error 53 ended the run: setup.fwx: no such file in {dir} (the program "
       "never creates it: copy the starter setup.fwx from {starter} there, or run fwgt where "
       "yours is)"},
      {"no usage log",
       [](TempDir& d) {
         CopyDemo(d);
         std::filesystem::remove(d / "TM.USE");
       },
       "ERROR: File not found.",
       "fwgt: run-time error 53 ended the run: TM.USE: no such file in {dir}"},
      {"a usage log that is a pipe, which is not opened to wait for a writer",
       [](TempDir& d) {
         CopyDemo(d);
         std::filesystem::remove(d / "TM.USE");
         ASSERT_EQ(0, ::mkfifo((d / "TM.USE").c_str(), 0600));
       },
       "ERROR: File not found.",
       "fwgt: run-time error 75 ended the run: {dir}/TM.USE: not a regular file (only a file is "
       "read, not a pipe or device)"},
      {"a usage log that is a device that never ends",
       [](TempDir& d) {
         CopyDemo(d);
         std::filesystem::remove(d / "TM.USE");
         std::filesystem::create_symlink("/dev/zero", d / "TM.USE");
       },
       "ERROR: File not found.",
       "fwgt: run-time error 75 ended the run: {dir}/TM.USE: not a regular file (only a file is "
       "read, not a pipe or device)"},
      {"a setup.fwx that ends too early",
       [](TempDir& d) { d.Write("setup.fwx", "TM.USE\r\n\r\n"); }, "Error code = 62",
       "fwgt: fatal run-time error 62: {dir}/setup.fwx: ends before the field being read"},
      {"a data file made read-only",
       [](TempDir& d) {
         CopyDemo(d);
         ::chmod((d / "EXTEN.FWX").c_str(), 0444);
       },
       "ERROR: File not found.",
       "fwgt: run-time error 75 ended the run: {dir}/EXTEN.FWX: the file is read-only"},
      {"an alert",
       [](TempDir& d) {
         testing::Setup setup;
         setup.capacity = 10000;
         d.Write("setup.fwx", setup.Bytes());
       },
       "Your data file capacity is set at 10000.",
       "fwgt: the data file capacity is set above 9999"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    c.files(dir);
    Outcome o = RunFwgt(dir, "/U", "");
    EXPECT_EQ(1, o.status);
    EXPECT_EQ("", o.out);
    EXPECT_NE(std::string::npos, o.err.find(c.screen)) << o.err;
    std::string line = c.line;
    if (std::size_t at = line.find("{dir}"); at != std::string::npos) {
      line.replace(at, 5, dir.path().string());
    }
    // The starter files are found beside the program, as its manual is.
    if (std::size_t at = line.find("{starter}"); at != std::string::npos) {
      line.replace(at, 9, (std::filesystem::path(FWGT_BINARY).parent_path() / "starter").string());
    }
    EXPECT_EQ(line + "\n", o.err.substr(o.err.rfind("fwgt: "))) << o.err;
    // As written, the line fits an 80-column terminal, broken only between words.
    const std::string shown = o.shown.substr(o.shown.rfind("fwgt: "));
    std::size_t at = 0;
    for (std::size_t end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1) {
      EXPECT_LE(end - at, 79u) << shown;
    }
    EXPECT_EQ(line.size() > 79, shown.find("\n      ") != std::string::npos) << shown;
  }
}

// The update went through, so its line is printed; the back-up that failed is told on
// standard error and in the status.
TEST(CommandLineTest, ABackupThatCouldNotBeMadeIsToldAndExitsSix) {
  TempDir dir;
  CopyDemo(dir);
  dir.Write("ALPHA.BAK", "an older back-up");
  ::chmod((dir / "ALPHA.BAK").c_str(), 0444);
  const Outcome o = RunFwgt(dir, "/U", "");
  EXPECT_EQ(6, o.status);
  EXPECT_EQ("Data update completed.  Download filenames retrieved: 34\n", o.out);
  EXPECT_EQ("fwgt: the data files were updated, but the back-up ALPHA.BAK could not be made\n",
            o.err);
  EXPECT_EQ("an older back-up", dir.Read("ALPHA.BAK"));
}

// A log that a crash left full of NUL bytes is one line that never ends: it is read through
// in the memory of a short one, and the downloads before it are taken as ever.
TEST(CommandLineTest, ALineThatNeverEndsIsReadInLittleMemory) {
  TempDir dir;
  CopyDemo(dir);
  constexpr off_t kNuls = 96 << 20;
  const std::filesystem::path log = dir / "TM.USE";
  const off_t size = static_cast<off_t>(std::filesystem::file_size(log)) + kNuls;
  ASSERT_EQ(0, ::truncate(log.c_str(), size));
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
    if (::freopen("/dev/null", "r", stdin) == nullptr) ::_exit(127);
    if (::freopen(".stdout", "w", stdout) == nullptr) ::_exit(127);
    ::execl(FWGT_BINARY, FWGT_BINARY, "/U", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(pid, ::wait4(pid, &status, 0, &usage));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ("Data update completed.  Download filenames retrieved: 34\n", dir.Read(".stdout"));
  // Well under the 96 MB one field of them would take, with room for a sanitizer's own.
  EXPECT_LT(usage.ru_maxrss, 64L << 10) << "peak kB";
}

TEST(CommandLineTest, AResultThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  CopyDemo(dir);
  Outcome o = RunFwgt(dir, "/U", "", "/dev/full");
  EXPECT_EQ(1, o.status);
  EXPECT_EQ("fwgt: standard output: No space left on device\n", o.err);
}

// The newcomer's first run: a wrong usage log name, put right in the configuration, then a
// good update and Quit. The run ends as the user ended it; standard error still tells the
// error, as one met on the way and not the end of the run.
TEST(CommandLineTest, AnErrorPutRightOnTheWayIsToldAsEarlierAndQuitExitsZero) {
  TempDir dir;
  CopyDemo(dir);
  testing::Setup setup;
  setup.log_name = "WRONG.USE";
  dir.Write("setup.fwx", setup.Bytes());
  // 1 fails; 3, 1: the name TM.USE, the path of the current directory, accepted; Escape
  // leaves the screen and Y saves; 1 updates; 7 quits.
  Outcome o = RunFwgt(dir, "", "1x31tm.use\r\r\r\x1by1x7");
  EXPECT_EQ(0, o.status) << o.err;
  EXPECT_NE(std::string::npos, o.out.find("Thanks for using FetchwrightCompendium")) << o.out;
  EXPECT_EQ("fwgt: earlier in this run: run-time error 53: WRONG.USE: no such file in " +
                dir.path().string() + "\n",
            o.err);
  EXPECT_NE(std::string::npos, dir.Read("ALPHA.FWX").find("QMODEM45.ZIP")) << "the update was made";
}

// The search from a shell: the stored count, the names without their trailing blanks, and
// an exit status that tells recorded (the name itself, or for a wildcard any match), not
// recorded and refused apart. It leaves every file as it was.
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
      // Neighbours that share the leading characters are printed, but the name is not there.
      {"TELIX.ARJ", 1, "TELIX.ZIP\nTELIX318.ZIP\nTELIXDOC.ARC\n", ""},
      {"TELIX", 1, "TELIX.ZIP\nTELIX318.ZIP\nTELIXDOC.ARC\n", ""},
      {"readme", 0, "README\n", ""},
      {"TEL*", 0, "TELEMATE.ZIP\nTELIX.ZIP\nTELIX318.ZIP\nTELIXDOC.ARC\n", ""},
      {"'W*.ZIP'", 0, "WOLF3D14.ZIP\n", ""},
      {"'*.LZH'", 1, "", ""},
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
  const std::string full =
      "cd '" + dir.path().string() + "' && '" FWGT_BINARY "' --search TELIX >/dev/full 2>/dev/null";
  const int raw = std::system(full.c_str());
  EXPECT_EQ(2, WIFEXITED(raw) ? WEXITSTATUS(raw) : -1);

  // Without its data files there is nothing to search: a failure, not "none found".
  TempDir empty;
  const Outcome o = RunFwgt(empty, "--search TELIX", "");
  EXPECT_EQ(2, o.status);
  EXPECT_NE(std::string::npos, o.err.find("setup.fwx")) << o.err;
}

// A name with a letter beyond ASCII is found whether the shell typed it in UTF-8 or in the
// DOS letters, and comes out in the locale's letters: UTF-8 under a UTF-8 locale, the DOS
// bytes under any other. A character DOS has no letter for is refused, not searched for.
TEST(CommandLineTest, SearchTakesAndGivesTheLocalesLetters) {
  TempDir dir;
  dir.Write("setup.fwx", testing::Setup().Bytes());
  dir.Write("ALPHA.FWX",
            DataFileBytes(950314, 134502,
                          {"CAF\x82.ZIP", "M\x81SLI.ZIP", "NI\xA4O.ZIP", "NI\xA4OABCD.ZIP"}));
  const std::string utf8 = "LC_ALL=C.UTF-8";
  const std::string dos = "LC_ALL=C";
  struct Case {
    const char* argument;
    const std::string& env;
    int status;
    const char* out;
  } cases[] = {
      {"caf\xC3\xA9.zip", utf8, 0, "CAF\xC3\xA9.ZIP\n"},
      {"caf\xC3\xA9.zip", dos, 0, "CAF\x82.ZIP\n"},
      {"caf\x82.zip", utf8, 0, "CAF\xC3\xA9.ZIP\n"},  // the DOS letters typed as they are
      {"caf\x82.zip", dos, 0, "CAF\x82.ZIP\n"},
      {"m\xC3\xBCsli.zip", utf8, 0, "M\xC3\xBCSLI.ZIP\n"},
      {"ni\xC3\xB1o.zip", utf8, 0, "NI\xC3\xB1O.ZIP\nNI\xC3\xB1OABCD.ZIP\n"},
      // Twelve letters, though thirteen bytes in UTF-8.
      {"ni\xC3\xB1oabcd.zip", utf8, 0, "NI\xC3\xB1O.ZIP\nNI\xC3\xB1OABCD.ZIP\n"},
      // DOS upper-cases a to z only, as at the keyboard: the capital letters are others.
      {"CAF\xC3\x89.ZIP", utf8, 1, "CAF\xC3\xA9.ZIP\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument + (" " + c.env));
    const Outcome o =
        RunFwgt(dir, std::string("--search '") + c.argument + "'", "", ".stdout", c.env);
    EXPECT_EQ(c.status, o.status);
    EXPECT_EQ(c.out, o.out);
    EXPECT_EQ("", o.err);
  }
  const Outcome o = RunFwgt(dir, "--search '\xE6\x97\xA5.zip'", "", ".stdout", utf8);
  EXPECT_EQ(2, o.status);
  EXPECT_EQ("", o.out);
  EXPECT_EQ("fwgt: Argument is illegal: it holds a character no DOS name can hold.\n", o.err);
}

// An ALPHA.FWX the search cannot read is a failure that says why, not "none found", and the
// file stays as it was.
TEST(CommandLineTest, SearchOfAnUnreadableAlphabeticalListExitsTwo) {
  struct Case {
    const char* title;
    std::string alpha;
    std::string err;  // "{dir}" is the directory
  } cases[] = {
      {"another program's file",
       DataFileBytes(950314, 134502, {"TELIX.ZIP"}, "SOMETHING ELSE"),
       "fwgt: ALPHA.FWX is not compatible with version 3.01.\n"},
      {"an empty file", "",
       "fwgt: cannot search: run-time error 62: {dir}/ALPHA.FWX: ends before the field being "
       "read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", testing::Setup().Bytes());
    dir.Write("ALPHA.FWX", c.alpha);
    const Outcome o = RunFwgt(dir, "--search TELIX", "");
    EXPECT_EQ(2, o.status);
    EXPECT_EQ("", o.out);
    std::string err = c.err;
    if (std::size_t at = err.find("{dir}"); at != std::string::npos) {
      err.replace(at, 5, dir.path().string());
    }
    EXPECT_EQ(err, o.err);
    EXPECT_EQ(c.alpha, dir.Read("ALPHA.FWX"));
  }
}

}  // namespace
}  // namespace fwgt::testing
