// fwgt: keeps a permanent record of every file received with Telemate.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/curses_frontend.h"
#include "console/headless_frontend.h"
#include "dos/dos.h"
#include "run/constants.h"
#include "search/command_line_search.h"
#include "shell/error_report.h"
#include "shell/shell.h"

namespace {

constexpr int kCannotStart = 2;

constexpr const char* kUsage =
    "Usage: fwgt [/U] | fwgt --search ARG | fwgt --help | fwgt --version\n"
    "\n"
    "Keeps a permanent record of every file received with Telemate, read from its\n"
    "usage log, in ALPHA.FWX (alphabetical) and EXTEN.FWX (by extension).\n"
    "Run it in the directory that holds setup.fwx, ALPHA.FWX and EXTEN.FWX.\n"
    "\n"
    "  fwgt        the main menu (update, display, configuration ...)\n"
    "  fwgt /U     one unattended update (also /u): without a terminal, as from cron,\n"
    "              it prints the result line alone and exits 0, or says on standard\n"
    "              error what stopped it and exits non-zero\n"
    "  fwgt --search ARG\n"
    "              the names in ALPHA.FWX that the filename search (choice 5) finds\n"
    "              for ARG, one a line; it writes nothing; exit status 0 when some\n"
    "              are found, 1 when none, 2 when ARG is refused or a file unreadable\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "Files in the current directory: setup.fwx (settings), ALPHA.FWX, EXTEN.FWX (the\n"
    "records), ALPHA.BAK/EXTEN.BAK (back-ups), curdir.fwx and temp.fwx (short-lived).\n"
    "The usage log (default TM.USE) is read from the configured path.\n"
    "\n"
    "Environment:\n"
    "  FWGT_DRIVE_C=/dir   the host directory that DOS drive C: stands for (any letter)\n"
    "  FWGT_LPT1=/dev/x    a device or file that takes printer output instead of lp/lpr\n"
    "  LPDEST, PRINTER     the CUPS queue lp/lpr print to, when not the default one\n"
    "  FWGT_LP_OPTIONS     more lp/lpr arguments, e.g. '-o media=A4', split on blanks\n"
    "                      (no shell) and given after the program's own, so yours win\n"
    "  NO_COLOR            draw bars in reverse video instead of colour\n"
    "  ESCDELAY            milliseconds to wait after Escape for a function key\n"
    "\n"
    "Exit status: 0 a normal end; 1 an alert or run-time error ended the run, a\n"
    "run-time error sent an operation back to the menu, or standard output could not\n"
    "be written; 2 the program could not start (an unknown option, a terminal that\n"
    "cannot show its screens); 3 a key was needed but standard input had run out; 4 an\n"
    "error arose while reporting one; 5 another copy of fwgt kept the data files\n"
    "locked, nothing was changed; 6 an update was made but a back-up copy could not\n"
    "be; 130 or 143 interrupted.\n"
    "\n"
    "The formats of the three files are described in FWGT301.DOC; see also fwgt(1).\n";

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

// Writes what standard error has to say and gives the exit status. Output that could not be
// written to standard output is a failure too: cron would otherwise mail nothing.
int Finish(const fwgt::shell::Outcome& outcome, int screen_fd) {
  int status = outcome.status;
  std::string report = fwgt::shell::ErrorReport(outcome, StandardErrorBeside(screen_fd));
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    report += std::string("fwgt: standard output: ") +
              (errno != 0 ? std::strerror(errno) : "write error") + "\n";
    if (status == 0) status = 1;
  }
  std::fputs(report.c_str(), stderr);
  return status;
}

// The program without a terminal of its own: keys from standard input, and at the end the
// final screen on standard output. An unattended update prints its result line alone, or,
// when it did not run to its end, its last screen on standard error.
int RunHeadless(fwgt::dos::Dos& dos, bool unattended) {
  fwgt::console::HeadlessFrontend frontend(STDIN_FILENO);
  fwgt::console::Console con(frontend);
  const fwgt::shell::Outcome outcome = fwgt::shell::Run(con, dos, unattended);
  // An update that ran to its end prints its line, also when a back-up failed on the way
  // (its status and the line on standard error say that).
  if (unattended && !outcome.result.empty()) {
    std::printf("%s\n", outcome.result.c_str());
    return Finish(outcome, STDOUT_FILENO);
  }
  const bool on_stderr = unattended && outcome.status != 0;
  fwgt::console::HeadlessFrontend::PrintScreen(con.screen(), on_stderr ? stderr : stdout);
  return Finish(outcome, on_stderr ? STDERR_FILENO : STDOUT_FILENO);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  if (!options.unknown.empty()) {
    std::fprintf(stderr, "fwgt: unknown option %s\n%s", options.unknown.c_str(), kShortUsage);
    return kCannotStart;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", std::string(fwgt::kProductName).c_str(),
                std::string(fwgt::kVersionText).c_str());
    return 0;
  }

  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "fwgt: cannot tell the current directory: %s\n", ec.message().c_str());
    return kCannotStart;
  }
  fwgt::dos::Dos dos(cwd, fwgt::dos::DriveMap::FromEnvironment());
  dos.set_printer(fwgt::dos::Printer::FromEnvironment());
  if (options.search) {
    if (argc != 3 || std::strcmp(argv[1], "--search") != 0) {
      std::fputs("Usage: fwgt --search ARG\n", stderr);
      return kCannotStart;
    }
    return fwgt::search::SearchFromCommandLine(dos, argv[2], std::cout, std::cerr);
  }
  const bool unattended = fwgt::shell::IsUnattended(fwgt::shell::CommandTail(argc, argv));

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return RunHeadless(dos, unattended);

  fwgt::console::CursesFrontend frontend;
  try {
    frontend.Start();
  } catch (const std::runtime_error& e) {
    // Without a screen to draw on, an unattended update runs as it does from cron; the menu
    // cannot be used blind.
    if (unattended) return RunHeadless(dos, unattended);
    std::fprintf(stderr,
                 "fwgt: %s.\n"
                 "This terminal cannot show the program's screens: run fwgt in a terminal\n"
                 "emulator, or use \"fwgt /U\" for an unattended update.\n",
                 e.what());
    return kCannotStart;
  }
  fwgt::console::Console con(frontend);
  const fwgt::shell::Outcome outcome = fwgt::shell::Run(con, dos, unattended);
  frontend.Stop(con.screen());
  return Finish(outcome, STDOUT_FILENO);
}
