// fwgt: keeps a permanent record of every file received with Telemate.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/curses_frontend.h"
#include "console/headless_frontend.h"
#include "dos/dos.h"
#include "run/constants.h"
#include "search/command_line_search.h"
#include "shell/shell.h"

namespace {

constexpr const char* kUsage =
    "Usage: fwgt [/U] | fwgt --search ARG\n"
    "\n"
    "Keeps a permanent record of every file received with Telemate, read from its\n"
    "usage log, in ALPHA.FWX (alphabetical) and EXTEN.FWX (by extension).\n"
    "Run it in the directory that holds setup.fwx, ALPHA.FWX and EXTEN.FWX.\n"
    "\n"
    "  fwgt        the main menu (update, display, configuration ...)\n"
    "  fwgt /U     one unattended update, ending with the number of names retrieved\n"
    "              (from cron: no terminal needed; exit status 0 on success)\n"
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
    "  NO_COLOR            draw bars in reverse video instead of colour\n"
    "  ESCDELAY            milliseconds to wait after Escape for a function key\n"
    "\n"
    "Exit status: 0 a normal end; 1 an alert or run-time error ended the run; 3 a key\n"
    "was needed but standard input had run out; 4 an error arose while reporting one;\n"
    "5 another copy of fwgt kept the data files locked, nothing was changed; 6 the\n"
    "update was made but a back-up copy could not be; 130 or 143 interrupted.\n"
    "\n"
    "The formats of the three files are described in FWGT301.DOC.\n";

int Finish(const fwgt::shell::Outcome& outcome) {
  std::fflush(stdout);
  if (!outcome.message.empty()) std::fprintf(stderr, "fwgt: %s\n", outcome.message.c_str());
  return outcome.status;
}

// The program without a terminal of its own: keys from standard input, the final screen
// printed at the end.
int RunHeadless(fwgt::dos::Dos& dos, bool unattended) {
  fwgt::console::HeadlessFrontend frontend(STDIN_FILENO);
  fwgt::console::Console con(frontend);
  const fwgt::shell::Outcome outcome = fwgt::shell::Run(con, dos, unattended);
  fwgt::console::HeadlessFrontend::PrintScreen(con.screen(), stdout);
  return Finish(outcome);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", std::string(fwgt::kProductName).c_str(),
                std::string(fwgt::kVersionText).c_str());
    return 0;
  }

  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) {
    std::fprintf(stderr, "fwgt: cannot tell the current directory: %s\n", ec.message().c_str());
    return 2;
  }
  fwgt::dos::Dos dos(cwd, fwgt::dos::DriveMap::FromEnvironment());
  dos.set_printer(fwgt::dos::Printer::FromEnvironment());
  if (argc >= 2 && std::strcmp(argv[1], "--search") == 0) {
    if (argc != 3) {
      std::fputs("Usage: fwgt --search ARG\n", stderr);
      return 2;
    }
    return fwgt::search::SearchFromCommandLine(dos, argv[2], std::cout, std::cerr);
  }
  const bool unattended = fwgt::shell::IsUnattended(fwgt::shell::CommandTail(argc, argv));

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return RunHeadless(dos, unattended);

  fwgt::console::CursesFrontend frontend;
  try {
    frontend.Start();
  } catch (const std::runtime_error& e) {
    // An unset or unknown TERM: the run still works, as it does from cron.
    std::fprintf(stderr, "fwgt: %s; going on without drawing the screen\n", e.what());
    return RunHeadless(dos, unattended);
  }
  fwgt::console::Console con(frontend);
  const fwgt::shell::Outcome outcome = fwgt::shell::Run(con, dos, unattended);
  frontend.Stop(con.screen());
  return Finish(outcome);
}
