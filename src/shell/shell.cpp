#include "shell/shell.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/config_file.h"
#include "config/setup_screen.h"
#include "console/console.h"
#include "console/exit_status.h"
#include "console/indicator.h"
#include "console/number_format.h"
#include "console/text.h"
#include "datafile/backup.h"
#include "display/display.h"
#include "dos/dos.h"
#include "manual/hand_over.h"
#include "manual/manual_entry.h"
#include "print/print_data.h"
#include "run/alert.h"
#include "run/program.h"
#include "search/search_screen.h"
#include "shell/error_handler.h"
#include "shell/main_menu.h"
#include "update/update_run.h"

namespace fwgt::shell {
namespace {

// What the operations keep from one to the next for the whole run.
struct RunMarks {
  explicit RunMarks(console::Console& con) : indicator(con) {}
  console::Indicator indicator;
  datafile::BackupMarks backups;
  std::vector<std::string> interrupted;  // see Outcome
};

// Returns to the main menu after the key; an unattended run ends after the text instead.
void CapacitySettingAlert(Program& p) {
  p.con.Cls();
  p.con.Bell();
  const std::string capacity =
      "Your data file capacity is set at" + console::NumberText(p.config.capacity) + ".";
  run::ShowAlert(
      p,
      {.row = 4,
       .lines = {capacity, "", "However, the maximum capacity is 9999.",
                 "Choose Option 3 from the Main Menu and",
                 "reset your data file capacity to a value", "less than or equal to 9999.", "",
                 "If you are approaching 9999 records in", "data file(s), you must go through your",
                 "ALPHA.FWX file (and your EXTEN.FWX file",
                 "if you sort by extension) and delete all",
                 "unnecessary entries using an ASCII text", "editor.", "", "", ""},
       .unattended_end = "the data file capacity is set above 9999"});
}

// An operation that writes the data files first finishes a manual entry that a crash cut
// short; false when an alert stopped that and the operation must not go on.
bool LeftOverFinished(Program& p, RunMarks& marks) {
  switch (manual::FinishLeftOverManualEntry(p, marks.indicator, marks.backups)) {
    case manual::LeftOver::kNone:
      return true;
    case manual::LeftOver::kFinished:
      p.con.Cls();
      run::WorkingBanner(p);
      return true;
    case manual::LeftOver::kStopped:
      return false;
  }
  return false;
}

// Returns how the program ends when the operation ends it without an alert (an unattended
// update that got through).
std::optional<ProgramEnd> PrepareAndDispatch(Program& p, int choice, RunMarks& marks) {
  config::ReadConfig(p.dos, p.config);
  if (choice == 1 || choice == 4 || choice == 5) run::WorkingBanner(p);
  if (p.config.capacity > kMaxCapacity && choice != 3) {
    CapacitySettingAlert(p);
    return std::nullopt;
  }
  switch (choice) {
    case 1:
      if (LeftOverFinished(p, marks)) return update::RunUpdate(p, marks.indicator, marks.backups);
      break;
    case 2:
      display::RunDisplay(p, marks.indicator);
      break;
    case 3:
      config::RunSetupScreen(p);
      break;
    case 4:
      if (LeftOverFinished(p, marks)) {
        manual::RunManualEntry(p, marks.indicator, marks.backups);
      }
      break;
    case 5:
      search::RunSearch(p, marks.indicator);
      break;
    case 6:
      print::RunPrintData(p, marks.indicator, marks.interrupted);
      break;
    default:
      break;
  }
  return std::nullopt;
}

// One pass of the start sequence: the menu (or the unattended run) and one operation;
// returns how the program ends when the menu's quit or the operation ends it.
std::optional<ProgramEnd> StartSequence(Program& p, RunMarks& marks) {
  p.con.Cls();
  int choice = 1;
  if (p.unattended) {
    p.con.Color(console::kLightGrey, console::kBlack);
  } else {
    DrawMainMenu(p.con);
    choice = ReadMenuChoice(p.con);
    if (choice < 1 || choice > 6) return ProgramEnd{exit_status::kNormalEnd, {}, {}};
    p.con.Cls();
  }
  try {
    if (std::optional<ProgramEnd> end = PrepareAndDispatch(p, choice, marks)) return end;
  } catch (const dos::Error& e) {
    HandleRunTimeError(p, e);
    marks.interrupted.push_back(e.what());
  }
  // Every unattended path ends the program; coming back here would start the run again.
  if (p.unattended) {
    throw ProgramEnd{exit_status::kStopped, "the unattended run stopped without a result", {}};
  }
  return std::nullopt;
}

// The closing screen, for an end that shows it, is the last one.
ProgramEnd Closed(Program& p, ProgramEnd end) {
  // An update that ran to its end shows its count, also when a back-up failed on the way.
  if (end.status == exit_status::kNormalEnd || end.retrieved) {
    ClosingScreen(p.con, end.retrieved ? &*end.retrieved : nullptr);
  }
  return end;
}

// Runs the start sequence until the program ends.
ProgramEnd RunProgram(Program& p, RunMarks& marks) {
  std::optional<ProgramEnd> end;
  try {
    while (!end) end = StartSequence(p, marks);
  } catch (const ProgramEnd& thrown) {
    end = thrown;
  }
  return Closed(p, std::move(*end));
}

}  // namespace

std::string CommandTail(int argc, const char* const* argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  tail.erase(0, std::min(tail.find_first_not_of(' '), tail.size()));
  return console::UpperCase(tail);
}

bool IsUnattended(std::string_view command_tail) {
  return console::UpperCase(command_tail).find("/U") != std::string::npos;
}

Outcome Run(console::Console& con, dos::Dos& dos, bool unattended) {
  Program p(con, dos);
  p.unattended = unattended;
  RunMarks marks(con);
  Outcome outcome;
  try {
    const ProgramEnd end = RunProgram(p, marks);
    outcome.status = end.status;
    outcome.message = end.message;
    outcome.detail = end.detail;
    if (end.retrieved) outcome.result = ResultLine(*end.retrieved);
  } catch (const console::InputExhausted&) {
    outcome.status = exit_status::kInputRanOut;
    // An unattended update asks every question before it writes either list.
    outcome.detail =
        unattended ? "a key was needed but standard input has run out; the update stopped at "
                     "its question and changed no data file (run fwgt at a terminal and choose "
                     "1 to answer it)"
                   : "a key was needed but standard input has run out; the program stopped "
                     "there, and no data file was changed by the step it was in.";
    outcome.input_ran_out = true;
  } catch (const console::Interrupted&) {
    outcome.status = exit_status::kInterrupted;
  } catch (const std::exception& e) {
    outcome.status = exit_status::kInternalError;
    outcome.detail = std::string("stopped by an internal error: ") + e.what();
  }
  // The user saw each of them, put it right or not, and chose to quit: the status is that
  // of the end, and standard error tells them as met on the way.
  outcome.interrupted = std::move(marks.interrupted);
  outcome.notes = dos.notes();
  return outcome;
}

}  // namespace fwgt::shell
