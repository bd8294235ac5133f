#include "datafile/backup.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "dos/dos.h"
#include "shell/shell.h"

namespace fwgt::datafile {

namespace {

bool IsNo(const std::string& answer) { return answer == "N" || answer == "n"; }

// Opening the name for random access is the test DOS offers; a refused name goes to the
// error handler's prompt, which stores a new answer and sets the refused mark. Returns true
// when the test made the file.
bool TestBackupName(Program& p) {
  p.backup_name_refused = false;
  try {
    return p.dos.OpenRandomAndClose(p.backup_name);
  } catch (const dos::Error& e) {
    if (e.code() != dos::code::kBadFileName && e.code() != dos::code::kBadFileNameOrNumber) {
      throw;
    }
    shell::BadFileNamePrompt(p);
    return false;
  }
}

// The copy's own messages are on the screen; the update goes on without a back-up, but the
// user has to hear of it: a key to read the messages by, or under /U a non-zero status.
void BackupNotMade(Program& p, bool test_made_it) {
  // The name test's empty file is no back-up.
  if (test_made_it) {
    try {
      p.dos.Delete(p.backup_name);
    } catch (const dos::Error&) {
    }
  }
  if (!p.backups_not_made.empty()) p.backups_not_made += " and ";
  p.backups_not_made += p.backup_name;
  p.con.PrintLine("No back-up of " + std::string(p.current_file()) + " was made.");
  if (p.unattended) return;
  p.con.Print("Hit any key to continue: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

}  // namespace

std::string DefaultBackupName(std::string_view data_file) {
  std::size_t kept = data_file.size() - std::min<std::size_t>(4, data_file.size());
  return std::string(data_file.substr(0, kept)) + ".BAK";
}

void BackUpCurrentFile(Program& p) {
  bool& made = p.current_list == 2 ? p.exten_backed_up : p.alpha_backed_up;
  if (made || p.config.backup != "YES") return;
  std::string file(p.current_file());
  std::string default_name = DefaultBackupName(file);

  std::string answer;
  if (p.config.backup_prompting != "no") {
    p.con.PrintLine();
    p.con.PrintLine("Enter back-up filename for " + file + ":");
    p.con.PrintLine("(N)o back-up (Default = " + default_name.substr(0, default_name.size() - 4) +
                    ".BAK)");
    p.con.Locate(p.con.Row() - 2, static_cast<int>(file.size()) + 30);
    answer = p.con.LineInput("");
    p.con.PrintLine();
  }
  bool test_made_it = false;
  for (;;) {
    if (IsNo(answer)) return;
    p.backup_name = answer.empty() ? default_name : answer;
    test_made_it = TestBackupName(p);
    if (!p.backup_name_refused) break;
    answer = p.backup_name;
  }
  if (!p.dos.Run("copy " + file + " " + p.backup_name, p.con)) {
    BackupNotMade(p, test_made_it);
    return;
  }
  made = true;
}

}  // namespace fwgt::datafile
