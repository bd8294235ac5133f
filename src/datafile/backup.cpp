#include "datafile/backup.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  const std::string log = FullLogName(p.config);
  std::vector<std::string_view> own(std::begin(kOwnFiles), std::end(kOwnFiles));
  own.push_back(log);
  const std::optional<std::string_view> named = p.dos.SameFileAsOneOf(name, own);
  if (!named) return std::nullopt;
  return std::string(*named);
}

// Opening the name for random access is the test DOS offers; what refuses the name is
// returned (nothing: the name will do). A name of one of the program's own files is refused
// in the same way: a copy under it would put an old list in place of a list, the settings or
// the log.
std::optional<std::string> RefusalOf(Program& p, const std::string& name) {
  if (const std::optional<std::string> own = OwnFileNamed(p, name)) {
    return name + ": that is " + *own + ", a file the program keeps, not a back-up";
  }
  try {
    p.dos.TestRandomAccess(name);
  } catch (const dos::Error& e) {
    if (e.code() != dos::code::kBadFileName && e.code() != dos::code::kBadFileNameOrNumber) {
      throw;
    }
    return e.detail();
  }
  return std::nullopt;
}

// The copy's own messages are on the screen (or the cause, when the copy could not be made or
// put in its place); the update goes on without a back-up, but the user has to hear of it: a
// key to read the messages by, or under /U a non-zero status.
void BackupNotMade(Program& p, List list) {
  p.con.PrintLine("No back-up of " + std::string(FileOf(list)) + " was made.");
  if (p.unattended) return;
  p.con.Print("Hit any key to continue: ");
  p.con.PrintLine(p.con.GetKey().Echo());
}

// A back-up name that will do, and its copy checked.
struct Chosen {
  std::string name;
  dos::BackupCopy checked;
};

// The name to copy to, asked and tested, and the copy checked: the tests and the check of a
// name in one look at the directory, a refused name going to the error handler's prompt,
// whose answer is the next name to try (nothing: the name is taken as it is). None: no
// back-up.
std::optional<Chosen> ChooseBackup(Program& p, List list, run::Questions& questions) {
  const std::string file(FileOf(list));
  const std::string default_name(FilesOf(list).backup);
  const std::string question = "back-up " + file;
  std::string answer;
  if (p.config.asks_backup_name()) {
    p.con.PrintLine();
    p.con.PrintLine("Enter back-up filename for " + file + ":");
    p.con.PrintLine("(N)o back-up (Default = " + default_name.substr(0, default_name.size() - 4) +
                    ".BAK)");
    p.con.Locate(p.con.Row() - 2, static_cast<int>(file.size()) + 30);
    answer = questions.LineInput(question, "");
    p.con.PrintLine();
  }
  for (;;) {
    if (IsNo(answer)) return std::nullopt;
    std::string name = answer.empty() ? default_name : answer;
    std::optional<std::string> refused;
    {
      const dos::Dos::Look look(p.dos);
      refused = RefusalOf(p, name);
      if (!refused) {
        run::ConsoleSink screen(p.con);
        dos::BackupCopy checked =
            dos::CheckBackupCopy(p.dos, FileOf(list), name, dos::AtLink::kFollow, screen);
        return Chosen{std::move(name), std::move(checked)};
      }
    }
    answer = run::BadFileNamePrompt(p, *refused, questions, question);
  }
}

}  // namespace

std::optional<BackupToMake> PlanBackup(Program& p, List list, const BackupMarks& marks,
                                       run::Questions& questions,
                                       std::vector<std::string>& not_made) {
  const bool made = list == List::kExtension ? marks.exten : marks.alpha;
  if (made || !p.config.backup_enabled()) return std::nullopt;
  std::optional<Chosen> chosen = ChooseBackup(p, list, questions);
  if (!chosen) return std::nullopt;
  if (!chosen->checked.to_make) {
    not_made.push_back(chosen->name);
    BackupNotMade(p, list);
    return std::nullopt;
  }
  return BackupToMake{list, std::move(chosen->name), std::move(*chosen->checked.to_make)};
}

CommitBackups::CommitBackups(Program& p, std::span<const BackupToMake> backups) {
  for (const BackupToMake& backup : backups) {
    try {
      copies_.emplace_back(&backup, dos::MakeBackupCopy(p.dos, backup.copy));
    } catch (const dos::Error& e) {
      done_.failed.push_back({backup.list, backup.name, e.detail()});
    }
  }
}

BackupsDone CommitBackups::Place(dos::DirSyncs& syncs) && {
  for (auto& [backup, copy] : copies_) {
    try {
      copy.Place(&syncs);
      done_.placed.push_back(backup->list);
    } catch (const dos::Error& e) {
      done_.failed.push_back({backup->list, backup->name, e.detail()});
    }
  }
  copies_.clear();
  return std::move(done_);
}

void TakeBackupsDone(Program& p, BackupMarks& marks, const std::vector<std::string>& plan_not_made,
                     const BackupsDone& done) {
  for (List list : done.placed) (list == List::kExtension ? marks.exten : marks.alpha) = true;
  marks.not_made.insert(marks.not_made.end(), plan_not_made.begin(), plan_not_made.end());
  for (const BackupsDone::Failure& failure : done.failed) {
    marks.not_made.push_back(failure.name);
    p.con.PrintLine(failure.cause);
    BackupNotMade(p, failure.list);
  }
}

}  // namespace fwgt::datafile
