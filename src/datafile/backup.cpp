#include "datafile/backup.h"

#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/console_sink.h"

namespace fwgt::datafile {

namespace {

bool IsNo(const std::string& answer) { return answer == "N" || answer == "n"; }

// What the test of a back-up name came to.
struct NameTest {
  bool made_file = false;  // the name was taken, and the test made an empty file of it
  // The name was refused: the answer to the error handler's prompt, for another round.
  std::optional<std::string> answer_instead = {};
};

// Opening the name for random access is the test DOS offers.
NameTest TestBackupName(Program& p, const std::string& name) {
  try {
    return {.made_file = p.dos.OpenRandomAndClose(name)};
  } catch (const dos::Error& e) {
    if (e.code() != dos::code::kBadFileName && e.code() != dos::code::kBadFileNameOrNumber) {
      throw;
    }
    return {.answer_instead = run::BadFileNamePrompt(p, e.detail())};
  }
}

// The copy's own messages are on the screen; the update goes on without a back-up, but the
// user has to hear of it: a key to read the messages by, or under /U a non-zero status.
void BackupNotMade(Program& p, BackupMarks& marks, std::string_view file, const std::string& name,
                   bool test_made_it) {
  // The name test's empty file is no back-up.
  if (test_made_it) {
    try {
      p.dos.Delete(name);
    } catch (const dos::Error&) {
    }
  }
  if (!marks.not_made.empty()) marks.not_made += " and ";
  marks.not_made += name;
  p.con.PrintLine("No back-up of " + std::string(file) + " was made.");
  if (p.unattended) return;
  p.con.Print("Hit any key to continue: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

}  // namespace

BackupChoice ChooseBackup(Program& p, List list, const BackupMarks& marks,
                          const std::optional<std::string>& answered) {
  const bool made = list == List::kExtension ? marks.exten : marks.alpha;
  if (made || !p.config.backup_enabled()) return {};
  std::string file(FileOf(list));
  std::string default_name(FilesOf(list).backup);

  BackupChoice choice;
  bool asked = answered || p.config.asks_backup_name();
  std::string answer;
  if (answered) {
    answer = *answered;
  } else if (p.config.asks_backup_name()) {
    p.con.PrintLine();
    p.con.PrintLine("Enter back-up filename for " + file + ":");
    p.con.PrintLine("(N)o back-up (Default = " + default_name.substr(0, default_name.size() - 4) +
                    ".BAK)");
    p.con.Locate(p.con.Row() - 2, static_cast<int>(file.size()) + 30);
    answer = p.con.LineInput("");
    p.con.PrintLine();
  }
  for (;;) {
    if (asked) choice.answer = answer;
    if (IsNo(answer)) return choice;
    std::string name = answer.empty() ? default_name : answer;
    NameTest test = TestBackupName(p, name);
    if (!test.answer_instead) {
      choice.name = std::move(name);
      choice.test_made_it = test.made_file;
      return choice;
    }
    answer = std::move(*test.answer_instead);
    asked = true;  // the refused name's prompt asks, whatever the name mode
  }
}

void MakeBackup(Program& p, List list, const BackupChoice& choice, BackupMarks& marks) {
  if (!choice.name) return;
  const std::string file(FileOf(list));
  run::ConsoleSink screen(p.con);
  if (!p.dos.Run("copy " + file + " " + *choice.name, screen)) {
    BackupNotMade(p, marks, file, *choice.name, choice.test_made_it);
    return;
  }
  (list == List::kExtension ? marks.exten : marks.alpha) = true;
}

void BackUpList(Program& p, List list, BackupMarks& marks) {
  MakeBackup(p, list, ChooseBackup(p, list, marks), marks);
}

}  // namespace fwgt::datafile
