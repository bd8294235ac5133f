// fwgt: keeps a permanent record of every file received with Telemate.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/cp437.h"
#include "console/curses_frontend.h"
#include "console/exit_status.h"
#include "console/headless_frontend.h"
#include "console/word_wrap.h"
#include "dos/dos.h"
#include "files/file_system.h"
#include "files/unique_fd.h"
#include "run/constants.h"
#include "run/shipped_files.h"
#include "search/command_line_search.h"
#include "shell/error_report.h"
#include "shell/shell.h"

// What the loader calls first and last (DT_INIT and DT_FINI) in the package's build: Debian
// 12's C start files give _init and _fini no landing pad for indirect-branch tracking, so the
// package points the loader here instead, and its claim to that protection holds. Constructors
// and destructors run from their own arrays: nothing is left for these to do.
extern "C" [[gnu::used]] void fwgt_loader_init() {}
extern "C" [[gnu::used]] void fwgt_loader_fini() {}

namespace {

namespace exit_status = fwgt::exit_status;

// The usage text around the list of exit statuses, which comes from their table.
constexpr const char* kUsage =
    "Usage: fwgt [/U] | fwgt --search ARG | fwgt --help | fwgt --version\n"
    "\n"
    "Keeps a permanent record of every file received with Telemate, read from its\n"
    "usage log, in ALPHA.FWX (alphabetical) and EXTEN.FWX (by extension).\n"
    "Run it in the directory that holds setup.fwx, ALPHA.FWX and EXTEN.FWX.\n"
    "\n"
    "  fwgt        the main menu (update, display, configuration ...); it needs its\n"
    "              output on a terminal (keys from a pipe are read as typed)\n"
    "  fwgt /U     one unattended update (also /u): without a terminal, as from cron,\n"
    "              or with its output not on one, it prints the result line alone and\n"
    "              exits 0, or says on standard error what stopped it and exits\n"
    "              non-zero (3 when it needed a key to answer a question)\n"
    "  fwgt --search ARG\n"
    "              the names in ALPHA.FWX that the filename search (choice 5) finds\n"
    "              for ARG, one a line; it writes nothing; exit status 0 when ARG\n"
    "              itself is recorded (with a \"*\" in ARG: when any name matches it),\n"
    "              1 when only names sharing its leading characters or none are\n"
    "              found, 2 when ARG is refused or a file unreadable\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "Files in the current directory: setup.fwx (settings), ALPHA.FWX, EXTEN.FWX (the\n"
    "records), ALPHA.BAK/EXTEN.BAK (back-ups), temp.fwx (short-lived).\n"
    "The usage log (default TM.USE) is read from the configured path.\n"
    "\n"
    "Environment:\n"
    "  FWGT_DRIVE_C=/dir   the host directory that DOS drive C: stands for (any letter)\n"
    "                      (a path with \"/\" in it, or \"~/...\", is a Linux path: kept\n"
    "                      as typed, \"~\" the home directory, HOME)\n"
    "  FWGT_LPT1=/dev/x    a device or file that takes printer output instead of lp/lpr\n"
    "  LPDEST, PRINTER     the CUPS queue lp/lpr print to, when not the default one\n"
    "  FWGT_LP_OPTIONS     more lp/lpr arguments, e.g. '-o media=A4', split on blanks\n"
    "                      (no shell) and given after the program's own, so yours win\n"
    "  NO_COLOR            draw bars in reverse video instead of colour\n"
    "  ESCDELAY            milliseconds to wait after Escape for a function key\n"
    "\n";
constexpr const char* kUsageEnd =
    "\n"
    "The manual, which begins with the formats of the three files, is FWGT301.DOC:\n";

// "Exit status:" and a line for each status, its meaning wrapped under itself.
std::string ExitStatusList() {
  constexpr std::size_t kWidth = 79;
  constexpr std::size_t kIndent = 7;
  std::string list = "Exit status:\n";
  for (const exit_status::Meaning& m : exit_status::kMeanings) {
    std::string line = "  " + std::to_string(m.status);
    line.resize(kIndent, ' ');
    for (const std::string& part :
         fwgt::console::WrapAtWords(line + std::string(m.text), kWidth, kIndent)) {
      list += part + "\n";
    }
  }
  return list;
}

constexpr const char* kShortUsage =
    "Usage: fwgt [/U] | fwgt --search ARG | fwgt --help | fwgt --version\n"
    "Try 'fwgt --help' for more.\n";

// What the "--" arguments ask for; every other argument belongs to the DOS command tail.
struct Options {
  bool help = false;
  bool version = false;
  bool search = false;  // "--search" anywhere; it must then be the only option, with one ARG
  std::string unknown;  // the first "--" argument the program does not know
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--search") {
      options.search = true;
      ++i;  // its argument is its own, whatever it begins with
    } else if (arg.starts_with("--") && options.unknown.empty()) {
      options.unknown = arg;
    }
  }
  return options;
}

// True when standard error is the terminal that shows `screen_fd`'s output: there a line on
// standard error lands on the screen the program left.
bool StandardErrorBeside(int screen_fd) {
  if (!isatty(STDERR_FILENO)) return false;
  if (screen_fd == STDERR_FILENO) return true;
  struct stat err {};
  struct stat screen {};
  return isatty(screen_fd) && fstat(STDERR_FILENO, &err) == 0 && fstat(screen_fd, &screen) == 0 &&
         err.st_rdev == screen.st_rdev;
}

// Standard output flushed: empty when all of it got out, otherwise the line for standard
// error that says why not (a full disk, a closed pipe). A text that did not get out is no
// answer, and cron would otherwise mail nothing.
std::string StandardOutputFailure() {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
  return std::string("fwgt: standard output: ") +
         (errno != 0 ? std::strerror(errno) : "write error") + "\n";
}

// Writes what standard error has to say and gives the exit status; output that could not be
// written to standard output is a failure too.
int Finish(const fwgt::shell::Outcome& outcome, int screen_fd) {
  int status = outcome.status;
  std::string report = fwgt::shell::ErrorReport(outcome, StandardErrorBeside(screen_fd));
  const std::string failure = StandardOutputFailure();
  if (!failure.empty() && status == exit_status::kNormalEnd) status = exit_status::kStopped;
  std::fputs(fwgt::shell::WrappedForTerminal(report + failure).c_str(), stderr);
  return status;
}

// Flushes standard output and gives the exit status of a run that printed a text there alone.
int FlushAndGiveStatus() {
  const std::string failure = StandardOutputFailure();
  if (failure.empty()) return exit_status::kNormalEnd;
  std::fputs(failure.c_str(), stderr);
  return exit_status::kStopped;
}

// The program without a terminal of its own: keys from `keys_fd`, and at the end the final
// screen on standard output. An unattended update prints its result line alone, or, when it
// did not run to its end, its last screen on standard error.
int RunHeadless(fwgt::dos::Dos& dos, bool unattended, int keys_fd = STDIN_FILENO) {
  fwgt::console::HeadlessFrontend frontend(keys_fd);
  fwgt::console::Console con(frontend);
  fwgt::shell::Outcome outcome = fwgt::shell::Run(con, dos, unattended);
  if (outcome.input_ran_out && keys_fd != STDIN_FILENO) {
    outcome.detail =
        "a question needed an answer, but its screen cannot be shown here; the program "
        "stopped there, and no data file was changed by the step it was in (run fwgt /U "
        "with its output on the terminal to answer it)";
  }
  // An update that ran to its end prints its line, also when a back-up failed on the way
  // (its status and the line on standard error say that).
  if (unattended && !outcome.result.empty()) {
    std::printf("%s\n", outcome.result.c_str());
    return Finish(outcome, STDOUT_FILENO);
  }
  const bool on_stderr = unattended && outcome.status != exit_status::kNormalEnd;
  fwgt::console::HeadlessFrontend::PrintScreen(con.screen(), on_stderr ? stderr : stdout);
  return Finish(outcome, on_stderr ? STDERR_FILENO : STDOUT_FILENO);
}

// An unattended update that cannot show its questions: keys typed at the terminal would
// answer screens nobody sees, so it runs as from cron, where a question ends the run.
int RunUnattendedBlind(fwgt::dos::Dos& dos) {
  const fwgt::files::UniqueFd no_keys(open("/dev/null", O_RDONLY | O_CLOEXEC));
  return RunHeadless(dos, true, no_keys.get());
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  if (!options.unknown.empty()) {
    std::fprintf(stderr, "fwgt: unknown option %s\n%s", options.unknown.c_str(), kShortUsage);
    return exit_status::kCannotStart;
  }
  if (options.help) {
    std::fputs((kUsage + ExitStatusList() + kUsageEnd).c_str(), stdout);
    std::printf("  %s\nSee also fwgt(1).\n", fwgt::run::ShippedFile("FWGT301.DOC").c_str());
    return FlushAndGiveStatus();
  }
  if (options.version) {
    std::printf("%s %s\n", std::string(fwgt::kProductName).c_str(),
                std::string(fwgt::kVersionText).c_str());
    return FlushAndGiveStatus();
  }

  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "fwgt: cannot tell the current directory: %s\n", ec.message().c_str());
    return exit_status::kCannotStart;
  }
  fwgt::files::RealFileSystem host;
  fwgt::dos::Dos dos(host, cwd, fwgt::dos::DriveMap::FromEnvironment());
  dos.set_printer(fwgt::printer::Printer::FromEnvironment(fwgt::console::Cp437TextToUtf8));
  if (options.search) {
    if (argc != 3 || std::strcmp(argv[1], "--search") != 0) {
      std::fputs("Usage: fwgt --search ARG\n", stderr);
      return exit_status::kCannotStart;
    }
    std::string names, refusal;
    int status = fwgt::search::SearchFromCommandLine(dos, argv[2], fwgt::console::LocaleIsUtf8(),
                                                     names, refusal);
    std::fwrite(names.data(), 1, names.size(), stdout);
    // Names that never reached their reader (a full disk, a closed pipe) are no answer.
    if (!StandardOutputFailure().empty()) {
      refusal += "fwgt: cannot write the names found\n";
      status = exit_status::kSearchRefused;
    }
    std::fputs(fwgt::shell::WrappedForTerminal(refusal).c_str(), stderr);
    return status;
  }
  const bool unattended = fwgt::shell::IsUnattended(fwgt::shell::CommandTail(argc, argv));

  // Keys from a pipe or a file: the screens are not for anyone to see, wherever they go.
  if (!isatty(STDIN_FILENO)) return RunHeadless(dos, unattended);
  if (!isatty(STDOUT_FILENO)) {
    if (unattended) return RunUnattendedBlind(dos);
    std::fputs(
        "fwgt: standard output is not a terminal, so the menu's screens cannot be shown.\n"
        "Run fwgt with its output on the terminal, or use \"fwgt /U\" for an unattended\n"
        "update, whose result line can go to a file.\n",
        stderr);
    return exit_status::kCannotStart;
  }

  fwgt::console::CursesFrontend frontend;
  try {
    frontend.Start();
  } catch (const std::runtime_error& e) {
    // Without a screen to draw on, an unattended update runs as it does from cron; the menu
    // cannot be used blind.
    if (unattended) return RunUnattendedBlind(dos);
    std::fprintf(stderr,
                 "fwgt: %s.\n"
                 "This terminal cannot show the program's screens: run fwgt in a terminal\n"
                 "emulator, or use \"fwgt /U\" for an unattended update.\n",
                 e.what());
    return exit_status::kCannotStart;
  }
  fwgt::console::Console con(frontend);
  const fwgt::shell::Outcome outcome = fwgt::shell::Run(con, dos, unattended);
  frontend.Stop(con.screen());
  return Finish(outcome, STDOUT_FILENO);
}
