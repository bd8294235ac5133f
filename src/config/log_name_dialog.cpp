#include "config/log_name_dialog.h"

#include <string>
#include <string_view>

#include "config/config_file.h"
#include "console/console.h"
#include "console/text.h"
#include "dos/dos.h"
#include "dos/name_rules.h"
#include "run/alert.h"

namespace fwgt::config {
namespace {

// setup.fwx holds the name and path as they stand, each as one field: a comma would end the
// setting early and a leading quote would start a quoted run, and neither could be read back.
constexpr std::string_view kUnstorable =
    "A comma, or a quote at the start, cannot be stored in SETUP.FWX.";

// Refuses an answer as a name too long is refused: the bell, two empty rows, the refusal, an
// empty row and the Enter prompt, whose answer is kept in `kept`. Why, when there is more to
// say, goes below the prompt in the rows the dialog leaves free. The dialog then starts again.
void Refuse(Program& p, const std::string& refusal, std::string_view why, std::string& kept) {
  console::Console& con = p.con;
  con.Bell();
  con.PrintLine();
  con.PrintLine();
  con.PrintLine(refusal);
  con.PrintLine();
  if (!why.empty()) run::ShowCause(p, con.Row() + 2, why);
  kept = con.LineInput("Hit <Enter> to continue: ");
}

// Asks for the name; false when it was refused and the dialog has to start again.
bool AskName(Program& p) {
  console::Console& con = p.con;
  con.Locate(7, 1);
  std::string name = con.LineInput("Enter name of Telemate usage log: ");
  if (dos::BreaksField(name)) {
    Refuse(p, name + " is not a valid filename.", kUnstorable, p.config.log_name);
    return false;
  }
  // The name is joined to the path: a directory in it would be upper-cased as a name is, and a
  // "~" in it would not be the home directory.
  if (name.find_first_of("/\\") != std::string::npos) {
    Refuse(p, name + " is not a valid filename.",
           "A name holds no \"/\" or \"\\\": a path goes in the path question.", p.config.log_name);
    return false;
  }
  if (name.size() > dos::kLongestName) {
    Refuse(p, name + " is not a valid filename.", {}, p.config.log_name);
    return false;
  }
  name = console::UpperCase(name);
  if (name.empty()) {
    name = "TM.USE";
    con.Locate(7, 35);
    con.Print(name);
  }
  p.config.log_name = name;
  con.Locate(4, 25);
  con.Blanks(22);
  con.Locate(4, 25);
  con.Print(name);
  return true;
}

// Asks for the path; false when it was refused and the dialog has to start again.
bool AskPath(Program& p, const SetupSession& session) {
  console::Console& con = p.con;
  con.Locate(8, 1);
  con.PrintLine();
  con.PrintLine();
  con.PrintLine("Current directory:      " + session.current_dir_text);
  con.PrintLine("Current usage log path: " + p.config.log_path);
  con.PrintLine("Default usage log path: " + session.default_log_path);
  con.PrintLine();
  std::string path = con.LineInput("Enter path where " + p.config.log_name + " may be found: ");
  if (path.empty()) path = session.default_log_path;
  // A DOS path is stored as typed apart from the case: no backslash is added or taken away.
  // A Linux path, where case tells directories apart, stays as typed, "~" too, which then
  // stands for the home directory of whoever runs the program.
  if (!dos::IsHostPath(path)) path = console::UpperCase(path);
  if (dos::BreaksField(path)) {
    Refuse(p, path + " is not a valid path.", kUnstorable, p.config.log_path);
    return false;
  }
  p.config.log_path = path;
  return true;
}

// Shows the joined name; true when the user accepts it.
bool Accepted(Program& p) {
  console::Console& con = p.con;
  con.PrintLine();
  con.PrintLine();
  con.PrintLine("FetchwrightCompendium will use the following path and usage log name:");
  con.PrintLine();
  con.PrintLine(dos::JoinPath(p.config.log_path, p.config.log_name));
  con.PrintLine();
  con.Print("(C)hange or hit <Enter> to continue: ");
  return con.GetKey().AsUpper() != 'C';
}

}  // namespace

void RunLogNameDialog(Program& p, SetupSession& session) {
  console::Console& con = p.con;
  for (;;) {
    con.Cls();
    console::HeaderBar(con, "Usage Log Name and Path Configuration ");
    con.Locate(4, 1);
    con.PrintLine("Current usage log name: " + p.config.log_name);
    con.PrintLine("Default usage log name: TM.USE");
    if (!AskName(p)) continue;
    if (!AskPath(p, session)) continue;
    if (Accepted(p)) break;
    // Nothing else changed yet: starting again also takes back what was typed here.
    if (!session.changed) ReadLogNameAndPath(p.dos, p.config);
  }
  // Accepting counts as a change even when the values are the ones there were.
  session.changed = true;
}

}  // namespace fwgt::config
