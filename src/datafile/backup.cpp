#include "datafile/backup.h"

#include <optional>
#include <string>
#include <utility>

#include "console/console.h"
#include "dos/command_interpreter.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/console_sink.h"

namespace fwgt::datafile {

namespace {

bool IsNo(const std::string& answer) { return answer == "N" || answer == "n"; }

// The file of the program's own that a back-up of this name would replace, if any.
std::optional<std::string> OwnFileNamed(const Program& p, const std::string& name) {
  if (const auto own = p.dos.SameFileAsOneOf(name, kOwnFiles)) return std::string(*own);
  const std::string log = FullLogName(p.config);
  if (p.dos.SameFile(name, log)) return log;
  return std::nullopt;
}

// Opening the name for random access is the test DOS offers; a refused name goes to the
// error handler's prompt, whose answer is returned for another round (nothing: the name is
// taken). A name of one of the program's own files is refused in the same way: a copy under
// it would put an old list in place of a list, the settings or the log.
std::optional<std::string> TestBackupName(Program& p, const std::string& name) {
  if (const std::optional<std::string> own = OwnFileNamed(p, name)) {
    return run::BadFileNamePrompt(
        p, name + ": that is " + *own + ", a file the program keeps, not a back-up");
  }
  try {
    p.dos.TestRandomAccess(name);
  } catch (const dos::Error& e) {
    if (e.code() != dos::code::kBadFileName && e.code() != dos::code::kBadFileNameOrNumber) {
      throw;
    }
    return run::BadFileNamePrompt(p, e.detail());
  }
  return std::nullopt;
}

// The copy's own messages are on the screen (or the cause, when the copy could not be put in
// its place); the update goes on without a back-up, but the user has to hear of it: a key to
// read the messages by, or under /U a non-zero status.
void BackupNotMade(Program& p, BackupMarks& marks, List list, const std::string& name) {
  if (!marks.not_made.empty()) marks.not_made += " and ";
  marks.not_made += name;
  p.con.PrintLine("No back-up of " + std::string(FileOf(list)) + " was made.");
  if (p.unattended) return;
  p.con.Print("Hit any key to continue: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

bool& MadeMark(BackupMarks& marks, List list) {
  return list == List::kExtension ? marks.exten : marks.alpha;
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
    std::optional<std::string> again = TestBackupName(p, name);
    if (!again) {
      choice.name = std::move(name);
      return choice;
    }
    answer = std::move(*again);
    asked = true;  // the refused name's prompt asks, whatever the name mode
  }
}

PendingBackup MakeBackup(Program& p, List list, const BackupChoice& choice, BackupMarks& marks) {
  if (!choice.name) return {};
  run::ConsoleSink screen(p.con);
  dos::BackupCopy made =
      dos::RunBackupCopy(p.dos, FileOf(list), *choice.name, dos::AtLink::kFollow, screen);
  if (!made.copy) {
    BackupNotMade(p, marks, list, *choice.name);
    return {};
  }
  return PendingBackup(list, *choice.name, std::move(*made.copy));
}

PendingBackup BackUpList(Program& p, List list, BackupMarks& marks) {
  return MakeBackup(p, list, ChooseBackup(p, list, marks), marks);
}

void PendingBackup::Keep(Program& p, BackupMarks& marks) {
  if (!copy_) return;
  try {
    copy_->Keep();
  } catch (const dos::Error& e) {
    p.con.PrintLine(e.detail());
    BackupNotMade(p, marks, list_, name_);
    copy_.reset();
  }
}

void PendingBackup::Place(Program& p, BackupMarks& marks) {
  if (!copy_) return;
  try {
    copy_->Place(p.dos.dir_syncs());
  } catch (const dos::Error& e) {
    p.con.PrintLine(e.detail());
    BackupNotMade(p, marks, list_, name_);
    copy_.reset();
    return;
  }
  copy_.reset();
  MadeMark(marks, list_) = true;
}

}  // namespace fwgt::datafile
