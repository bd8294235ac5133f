#include "shell/shell.h"

#include <string>

#include "config/config_file.h"
#include "config/setup_screen.h"
#include "console/console.h"
#include "console/number_format.h"
#include "datafile/loader.h"
#include "display/display.h"
#include "dos/dos.h"
#include "shell/constants.h"
#include "shell/error_handler.h"
#include "shell/main_menu.h"
#include "update/update_run.h"

namespace fwgt::shell {
namespace {

constexpr long kMaxCapacity = 9999;
// Exit statuses of an unattended run that cron should hear of.
constexpr int kDataFilesBusy = 5;
constexpr int kBackupNotMade = 6;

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
      update::RunUpdate(p);
      break;
    case 2:
      CommonEntry(p);
      display::RunDisplay(p);
      break;
    case 3:
      config::RunSetupScreen(p);
      break;
    default:
      // Manual entry, search and printing are not part of this version yet: back to the menu.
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
    HandleRunTimeError(p, e.code(), e.what());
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

std::optional<dos::DataDirLock> HoldDataFiles(Program& p) {
  std::optional<dos::DataDirLock> lock = p.dos.LockDataDirectory(
      p.unattended, {kAlphaFile, kExtenFile, "ALPHA.BAK", "EXTEN.BAK", "temp.fwx", "setup.fwx"});
  if (lock) return lock;
  AlertScreen(p);
  p.con.Locate(6, 1);
  p.con.PrintLine("Another copy of FetchwrightCompendium is changing the data files.");
  p.con.PrintLine("Nothing has been changed.  Try again when it has finished.");
  p.con.PrintLine();
  if (p.unattended) {
    throw ProgramEnd{kDataFilesBusy,
                     "another copy of the program kept the data files locked (" +
                         std::string(dos::kLockFileName) + "); nothing was changed"};
  }
  p.con.Print("Hit any key: ");
  p.con.GetKey();
  return std::nullopt;
}

void EndUnattendedRun(Program& p, long taken_count) {
  p.menu_choice = 7;
  ClosingScreen(p.con, &taken_count);
  if (!p.backups_not_made.empty()) {
    throw ProgramEnd{kBackupNotMade, "the data files were updated, but the back-up " +
                                         p.backups_not_made + " could not be made"};
  }
  throw ProgramEnd{0, {}};
}

void EndAfterAlert(Program& /*p*/, const char* what) { throw ProgramEnd{1, what}; }

}  // namespace fwgt::shell
