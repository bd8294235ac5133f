/*
 * Shows the current settings as a numbered list and carries out the user's choices until a save or
 * a return to the main menu. RunSetupScreen keeps one SetupSession for the visit, redraws the
 * screen before each key and either flips a setting itself or calls a dialog. Changes are made in
 * p.config straight away, while session.opened keeps the settings as they were on entry, so that
 * SaveConfig can work out what the visit changed.
 */
#include "config/setup_screen.h"

#include <string>
#include <vector>

#include "config/capacity_dialog.h"
#include "config/config_file.h"
#include "config/log_name_dialog.h"
#include "config/restrictions_editor.h"
#include "config/setup_session.h"
#include "console/console.h"
#include "console/number_format.h"
#include "run/alert.h"

namespace fwgt::config {
namespace {

// Text values start in column 39; a number's leading blank goes in column 38.
constexpr int kTextColumn = 39;
constexpr int kNumberColumn = 38;

struct SetupRow {
  std::string label;
  std::string value;
  int value_column;  // 0: the row has no value
};

// With back-up off the stored text stands alone; with it on, the row tells how the back-up file
// gets its name, as in "YES  (Back-up file: <filename>.BAK)".
std::string BackupValue(const Config& c) {
  if (!c.backup_enabled()) return c.backup;
  // Only "no" spares the user the question at each update, so only "no" shows the default.
  return c.backup +
         "  (Back-up file: " + (c.asks_backup_name() ? "input at event)" : "<filename>.BAK)");
}

SetupRow RestrictionsRow(const Restrictions& r) {
  const char* label = "6. View/Edit Extension Restrictions:";
  if (r.count == 0) return {label, "No Restrictions in Effect", kTextColumn};
  if (r.count == 1) return {label, "One Restriction in Effect", kTextColumn};
  // Starting one column earlier puts the number's leading blank in column 38, so the digit lines
  // up with the texts in column 39.
  return {label, console::NumberOut(r.count) + "Restrictions in Effect", kNumberColumn};
}

// The rows stand in screen order, and the numbers in the labels must agree with the cases in
// RunSetupScreen. The second row belongs to item 1 and has no number of its own.
std::vector<SetupRow> SetupRows(const Config& c) {
  return {
      {"1. Filename of Telemate Usage Log: ", c.log_name, kTextColumn},
      {"   Directory path for " + c.log_name + ":", c.log_path, kTextColumn},
      {"2. Maximum records for data files:", console::NumberOut(c.capacity), kNumberColumn},
      {"3. Sort-by-file-extension feature: ", c.sort_by_extension, kTextColumn},
      {"4. Back-up old data before update: ", BackupValue(c), kTextColumn},
      {"5. Format for Displaying Filenames:", c.twelve_column() ? "12-Column Format" : "Standard",
       kTextColumn},
      RestrictionsRow(c.restrictions),
      {"7. Save Configuration", "", 0},
  };
}

// Drawing is not free of side effects: it may fill in p.config.log_path, and it refreshes the
// session's default path.
void DrawSetupScreen(Program& p, SetupSession& session) {
  console::Console& con = p.con;
  con.Cls();
  console::TitleBar(con, " FetchwrightCompendium Configuration ");
  con.Color(console::kBlack, console::kLightGrey);
  con.Locate(4, 1);
  con.Print("-CHOICES-");
  con.Locate(4, 39);
  con.Print("-CURRENT SETTINGS-");
  con.Color(console::kLightGrey, console::kBlack);

  // An empty path means the current directory; putting it in is no change of its own.
  if (p.config.log_path.empty()) p.config.log_path = session.current_dir_text;
  // Taken after the empty path was filled in, so the path question in the log name dialog has the
  // path on view to fall back on when the user just hits Enter.
  session.default_log_path = p.config.log_path;

  con.Locate(6, 1);
  for (const SetupRow& row : SetupRows(p.config)) {
    if (row.value_column == 0) {
      con.PrintLine(row.label);
      continue;
    }
    con.Print(row.label);
    con.MoveToColumn(row.value_column);
    con.PrintLine(row.value);
  }
  con.PrintLine();
  con.PrintLine();
  con.Print("Input choice or hit any other key for Main Menu: ");
}

// Asked when the back-up has just been turned on.
void BackupNameQuestion(Program& p) {
  console::Console& con = p.con;
  con.PrintLine();
  con.PrintLine();
  con.Print("Always use <filename>.BAK to back-up ALPHA.FWX and EXTEN.FWX? (Y/n) ");
  const console::Key key = con.GetKey();
  con.Print(key.Echo());
  con.PrintLine();
  // The question and the setting run opposite ways: "N" to always using .BAK means asking for a
  // name at each update. Any other key accepts the default.
  p.config.backup_prompting = key.AsUpper() == 'N' ? kAskBackupNameYes : kAskBackupNameNo;
}

// Leaving after a change: true when the user wants the changes saved.
bool SavePrompt(Program& p) {
  console::Console& con = p.con;
  run::AlertScreen(p);
  con.Locate(6, 1);
  con.PrintLine("Any changes made to the configuration will not");
  con.PrintLine("become effective unless you save them to disk.");
  con.PrintLine();
  con.Print("Save new configuration? (Y/n) ");
  // Any key but N, in either case, counts as yes.
  return con.GetKey().AsUpper() != 'N';
}

}  // namespace

void RunSetupScreen(Program& p) {
  p.con.Cls();
  SetupSession session;
  // This copy has to be made before the first draw, which may replace an empty log_path with the
  // current directory. Both saves pass that directory along, so SaveConfig can tell a path the
  // screen filled in from one the user chose.
  session.opened = p.config;
  session.current_dir_text = run::CaptureCurrentDirectory(p);
  for (;;) {
    DrawSetupScreen(p, session);
    const console::Key key = p.con.GetKey();
    p.con.Print(key.Echo());
    switch (key.AsNumber()) {
      case 0:
        // Without a change the user goes straight back to the main menu, with no question and no
        // write.
        if (session.changed && SavePrompt(p)) {
          SaveConfig(p, session.opened, session.current_dir_text);
        }
        return;
      case 1:
        // The log name dialog and the restrictions editor set session.changed themselves; the
        // settings flipped in this switch have to set it here.
        RunLogNameDialog(p, session);
        break;
      case 2:
        RunCapacityDialog(p, session);
        break;
      case 3:
        // Any text that sort_enabled() does not accept counts as off, so the first press turns it
        // into kSortEnabled.
        p.config.sort_by_extension = p.config.sort_enabled() ? kSortDisabled : kSortEnabled;
        session.changed = true;
        break;
      case 4:
        session.changed = true;
        // Turning back-up off leaves backup_prompting as it was; turning it on asks the question
        // anew.
        if (p.config.backup_enabled()) {
          p.config.backup = kBackupNo;
        } else {
          p.config.backup = kBackupYes;
          BackupNameQuestion(p);
        }
        break;
      case 5:
        // A stored format other than 0 or 1 is brought back into range: 5 is not twelve-column, so
        // it becomes 1, and the next press gives 0.
        p.config.display_format = p.config.twelve_column() ? 0 : 1;
        session.changed = true;
        break;
      case 6:
        RunRestrictionsEditor(p, session);
        break;
      case 7:
        // Choosing 7 is itself the decision to save, so there is no prompt and session.changed is
        // not consulted. The screen closes afterwards even if another copy held the lock and
        // nothing was written.
        SaveConfig(p, session.opened, session.current_dir_text);
        return;
      default:  // 8 and 9 only draw the screen again
        break;
    }
  }
}

}  // namespace fwgt::config
