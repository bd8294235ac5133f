#include "shell/shell.h"

#include <string>

#include "config/config_file.h"
#include "config/setup_screen.h"
#include "console/console.h"
#include "console/number_format.h"
#include "datafile/loader.h"
#include "display/display.h"
#include "dos/dos.h"
#include "shell/error_handler.h"
#include "shell/main_menu.h"
#include "manual/manual_entry.h"
#include "update/hand_over.h"
#include "update/update_run.h"

namespace fwgt::shell {
namespace {

constexpr long kMaxCapacity = 9999;

// Returns to the main menu after the key; an unattended run ends after the text instead.
void CapacitySettingAlert(Program& p) {
  p.con.Cls();
  p.con.Bell();
  AlertScreen(p);
  p.con.Locate(4, 1);
  p.con.PrintLine("Your data file capacity is set at" + console::NumberText(p.config.capacity) +
                  ".");
  for (const char* line : {"", "However, the maximum capacity is 9999.",
                           "Choose Option 3 from the Main Menu and",
                           "reset your data file capacity to a value", "less than or equal to 9999.",
                           "", "If you are approaching 9999 records in",
                           "data file(s), you must go through your",
                           "ALPHA.FWX file (and your EXTEN.FWX file",
                           "if you sort by extension) and delete all",
                           "unnecessary entries using an ASCII text", "editor.", "", "", ""}) {
    p.con.PrintLine(line);
  }
  if (p.unattended) EndAfterAlert(p, "the data file capacity is set above 9999");
  p.con.Print("Hit any key to continue: ");
  p.con.GetKey();
}

// The banner above the loaders' rotating indicator.
void WorkingBanner(Program& p) {
  p.con.Color(console::kBlack, console::kGreen);
  p.con.PrintLine(" FetchwrightCompendium ");
  p.con.Color(console::kLightGrey, console::kBlack);
  p.con.PrintLine();
  p.con.Print("Working ... ");
}

// The filename table anew, sized by the capacity, and the alphabetical list first.
void CommonEntry(Program& p) {
  p.table.Create(p.config.capacity);
  p.current_list = 1;
}

// An operation that writes the data files first finishes a manual entry that a crash cut
// short; false when an alert stopped that and the operation must not go on.
bool LeftOverFinished(Program& p) {
  switch (update::FinishLeftOverManualEntry(p)) {
    case update::LeftOver::kNone:
      return true;
    case update::LeftOver::kFinished:
      p.con.Cls();
      WorkingBanner(p);
      return true;
    case update::LeftOver::kStopped:
      return false;
  }
  return false;
}

void PrepareAndDispatch(Program& p) {
  p.config.restrictions = config::Restrictions{};
  config::ReadConfig(p.dos, p.config);
  if (p.unattended) p.menu_choice = 1;
  const int choice = p.menu_choice;
  if (choice == 1 || choice == 4 || choice == 5) WorkingBanner(p);
  if (choice == 3) p.config_changed = false;
  if (p.config.capacity > kMaxCapacity && choice != 3) {
    CapacitySettingAlert(p);
    return;
  }
  switch (choice) {
    case 1:
      CommonEntry(p);
      if (!LeftOverFinished(p)) break;
      if (datafile::LoadCurrentList(p, datafile::LoadPass::kAlphabetical)) update::RunUpdate(p);
      break;
    case 2:
      CommonEntry(p);
      display::RunDisplay(p);
      break;
    case 3:
      config::RunSetupScreen(p);
      break;
    case 4:
      CommonEntry(p);
      if (!LeftOverFinished(p)) break;
      if (datafile::LoadCurrentList(p, datafile::LoadPass::kAlphabetical)) {
        manual::RunManualEntry(p);
      }
      break;
    default:
      // Search and printing are not part of this version yet: back to the menu.
      CommonEntry(p);
      break;
  }
}

// One pass of the start sequence: the menu (or the unattended run) and one operation.
void StartSequence(Program& p) {
  p.con.Cls();
  if (p.unattended) {
    p.con.Color(console::kLightGrey, console::kBlack);
  } else {
    DrawMainMenu(p.con);
    p.menu_choice = ReadMenuChoice(p.con);
    if (p.menu_choice < 1 || p.menu_choice > 6) {
      ClosingScreen(p.con, nullptr);
      throw ProgramEnd{0, {}};
    }
    p.con.Cls();
  }
  try {
    PrepareAndDispatch(p);
  } catch (const dos::Error& e) {
    HandleRunTimeError(p, e.code());
  }
  // Every unattended path ends the program; coming back here would start the run again.
  if (p.unattended) throw ProgramEnd{1, "the unattended run stopped without a result"};
}

}  // namespace

ProgramEnd RunProgram(Program& p) {
  try {
    for (;;) StartSequence(p);
  } catch (const ProgramEnd& end) {
    return end;
  }
}

void EndUnattendedRun(Program& p, long taken_count) {
  p.menu_choice = 7;
  ClosingScreen(p.con, &taken_count);
  throw ProgramEnd{0, {}};
}

void EndAfterAlert(Program& /*p*/, const char* what) { throw ProgramEnd{1, what}; }

}  // namespace fwgt::shell
