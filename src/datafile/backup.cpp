#include "datafile/backup.h"

#include <algorithm>

#include "console/console.h"
#include "dos/dos.h"
#include "shell/shell.h"

namespace fwgt::datafile {

namespace {

bool IsNo(const std::string& answer) { return answer == "N" || answer == "n"; }

// Opening the name for random access is the test DOS offers; a refused name goes to the
// error handler's prompt, which stores a new answer and sets the refused mark.
void TestBackupName(Program& p) {
  p.backup_name_refused = false;
  try {
    p.dos.OpenRandomAndClose(p.backup_name);
  } catch (const dos::Error& e) {
    if (e.code() != dos::code::kBadFileName && e.code() != dos::code::kBadFileNameOrNumber) {
      throw;
    }
    shell::BadFileNamePrompt(p);
  }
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
  for (;;) {
    if (IsNo(answer)) return;
    p.backup_name = answer.empty() ? default_name : answer;
    TestBackupName(p);
    if (!p.backup_name_refused) break;
    answer = p.backup_name;
  }
  p.dos.Run("copy " + file + " " + p.backup_name, p.con);
  made = true;
}

}  // namespace fwgt::datafile
