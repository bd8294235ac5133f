#include "manual/manual_entry.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "datafile/loader.h"
#include "dos/command_interpreter.h"
#include "dos/dir_command.h"
#include "dos/dos.h"
#include "manual/entry_state.h"
#include "manual/review.h"
#include "manual/typed_name.h"
#include "run/console_sink.h"

namespace fwgt::manual {

namespace {

// The rows warned about: five or fewer slots left, the one about to be filled included.
constexpr long kWarnWhenLeft = 5;
// Refusal messages are wiped over this width before the prompt is shown again there.
constexpr int kMessageWidth = 75;

enum class TypingEnd { kReview, kMainMenu };

void TitleBar(Program& p) { console::TitleBar(p.con, " FetchwrightCompendium Manual Data Entry "); }

void EntryScreen(Program& p, const EntryState& s) {
  p.con.Cls();
  TitleBar(p);
  p.con.PrintLine();
  p.con.PrintLine();
  p.con.PrintLine("Alphabetical list contains" + console::NumberOut(s.loaded) +
                  "filenames.  Current limit is" + console::NumberText(p.config.capacity) + ".");
  p.con.PrintLine();
}

void Hint(Program& p) {
  p.con.PrintLine(
      "To view a directory, input path and file parameters, such as c:\\mysub\\*.zip/w");
  p.con.PrintLine();
}

void WarningWhenNearlyFull(Program& p, const EntryState& s) {
  if (s.slot <= p.config.capacity - kWarnWhenLeft) return;
  p.con.PrintLine();
  p.con.PrintLine("WARNING: You have room for only" +
                  console::NumberOut(p.config.capacity - s.slot + 1) + "more filenames!");
}

void NoRoomMessage(Program& p) {
  p.con.PrintLine();
  p.con.PrintLine("Sorry, you have no more room.  Choose Configuration Setup");
  p.con.PrintLine("from main menu to increase your data file limit.");
  p.con.PrintLine();
  p.con.PrintLine();
  p.con.LineInput("Hit <Enter> ");
}

// The message waits for a key and is then wiped, so the prompt comes back on its row. A
// reason, when there is one, stands on the row below it and is wiped with it.
void RefuseWithKey(Program& p, std::string_view message, std::string_view why = {}) {
  p.con.PrintLine();
  p.con.Bell();
  if (!why.empty()) {
    // At the bottom the screen moves up a row for it, as for any new line.
    p.con.PrintLine(message);
    p.con.Print(why);
    p.con.Locate(p.con.Row() - 1, static_cast<int>(message.size()) + 1);
  } else {
    p.con.Print(message);
  }
  p.con.GetKey();
  const int row = p.con.Row();
  for (int wiped = why.empty() ? row : row + 1; wiped >= row; --wiped) {
    p.con.Locate(wiped, 1);
    p.con.Blanks(kMessageWidth);
  }
  p.con.Locate(row, 1);
}

void RestrictedMessage(Program& p, const std::string& name) {
  p.con.PrintLine();
  p.con.PrintLine(name + " is restricted from entry.");
  p.con.PrintLine("You may change this restriction in the Configuration Setup menu.");
  p.con.PrintLine();
}

// Reads lines for one slot until a name is stored in it (nothing returned) or typing ends.
std::optional<TypingEnd> TypeOneName(Program& p, EntryState& s) {
  run::ConsoleSink screen(p.con);
  for (;;) {
    const std::string line = p.con.NameInput("Input filename #" + console::NumberDigits(s.slot) +
                                             " (or <Enter> to move on): ");
    const TypedLine typed = ExamineTypedLine(line, p.config.restrictions);
    switch (typed.kind) {
      case TypedLineKind::kListing:
        p.con.Cls();
        TitleBar(p);
        dos::ListDirectory(p.dos, line, screen);
        Hint(p);
        WarningWhenNearlyFull(p, s);
        break;
      case TypedLineKind::kDirCommand:
        p.con.Cls();
        dos::RunCommandLine(p.dos, "dir/w/p", screen);
        Hint(p);
        WarningWhenNearlyFull(p, s);
        break;
      case TypedLineKind::kEnd:
        --s.slot;
        return s.taken == 0 ? TypingEnd::kMainMenu : TypingEnd::kReview;
      case TypedLineKind::kIllegal:
        RefuseWithKey(p, "ERROR: That filename is illegal.  Hit any key: ", typed.why);
        break;
      case TypedLineKind::kTooLong:
        RefuseWithKey(p, "ERROR: Too many characters in filename.  Hit any key: ");
        break;
      case TypedLineKind::kRestricted:
        RestrictedMessage(p, typed.name);
        break;
      case TypedLineKind::kAccepted:
        s.table.Store(s.slot, typed.name);
        ++s.taken;
        return std::nullopt;
    }
  }
}

// Prompts for names slot by slot until the user moves on or the last slot is filled.
TypingEnd Typing(Program& p, EntryState& s) {
  for (;;) {
    ++s.slot;
    if (s.taken == 0) {
      if (s.slot - 1 == p.config.capacity) {
        NoRoomMessage(p);
        return TypingEnd::kMainMenu;
      }
      Hint(p);
    }
    WarningWhenNearlyFull(p, s);
    if (const std::optional<TypingEnd> end = TypeOneName(p, s)) return *end;
    if (s.slot == p.config.capacity) {
      CapacityReachedMessage(p);
      return TypingEnd::kReview;
    }
  }
}

}  // namespace

void RunManualEntry(Program& p, console::Indicator& indicator, datafile::BackupMarks& backups) {
  // "Working ... " stands on row 3 since the main menu.
  indicator.Start(datafile::LoadPlace(3));
  EntryState s;
  if (!datafile::LoadList(p, List::kAlphabetical, indicator, s.table)) return;
  s.loaded = s.table.count();
  for (;;) {
    s.slot = s.loaded;
    s.taken = 0;
    EntryScreen(p, s);
    if (Typing(p, s) == TypingEnd::kMainMenu) return;
    ReviewOutcome outcome;
    while ((outcome = Review(p, s, indicator, backups)) == ReviewOutcome::kMoreEntries) {
      if (Typing(p, s) == TypingEnd::kMainMenu) return;
    }
    if (outcome == ReviewOutcome::kDone) return;
  }
}

}  // namespace fwgt::manual
