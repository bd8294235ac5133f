/*
 * Shows the names just typed and loops until the user accepts, aborts or goes back to typing. Each
 * pass lists the names afresh and reads one key; a correction or deletion changes the table and
 * the entry state in place, so the next listing shows its result. The typed names sit in the
 * table's slots from s.first() to s.last(), and those slot numbers are what the user sees and
 * types. On acceptance the table goes to MergeManualEntry, and a refused merge leads back into the
 * loop.
 */
#include "manual/review.h"

#include <cmath>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "console/text.h"
#include "datafile/data_file.h"
#include "dos/name_rules.h"
#include "manual/manual_merge.h"
#include "manual/typed_name.h"

namespace fwgt::manual {

namespace {

enum class Corrected { kReviewAgain, kRestart, kMainMenu };

void ListTypedNames(Program& p, const EntryState& s) {
  p.con.Cls();
  p.con.PrintLine("You've just input the following filename(s):");
  p.con.PrintLine();
  long line = 0;
  for (long k = s.first(); k <= s.last(); ++k) {
    // Counts new entries, not slots: with names from slot 96 on, the first pause comes before slot
    // 116, the 21st line.
    if (ReviewPausesBefore(++line)) {
      p.con.PrintLine();
      p.con.LineInput("Hit <Enter> to continue: ");
      p.con.Cls();
      p.con.PrintLine("You've just input the following filenames: (cont.)");
      p.con.PrintLine();
    }
    p.con.PrintLine(console::NumberDigits(k) + " " + std::string(View(s.table[k])));
  }
}

// One key, written back in upper case; returns it as an upper-case letter (0 for none).
char AnswerKey(Program& p) {
  const console::Key key = p.con.GetKey();
  p.con.PrintLine(console::UpperCase(key.Echo()));
  return key.AsUpper();
}

// The slot to correct, or 0 for none.
long ChooseEntry(Program& p, const EntryState& s) {
  // A single name needs no question, so Enter for no change is not offered then.
  if (s.taken == 1) return s.first();
  const std::string prompt = "Fix which entry? (" + console::NumberDigits(s.first()) + "-" +
                             console::NumberDigits(s.last()) + ", or <Enter> for no change) ";
  for (;;) {
    p.con.PrintLine();
    const double answer = p.con.NumberInput(prompt);
    if (answer == 0) return 0;
    // A fraction names no single slot, so it is asked again like a number out of range.
    if (answer >= s.first() && answer <= s.last() && answer == std::floor(answer)) {
      return static_cast<long>(answer);
    }
  }
}

Corrected NoDataLeft(Program& p) {
  p.con.PrintLine();
  p.con.PrintLine("You've input a net total of no data.");
  p.con.PrintLine();
  p.con.Print("(M)ore manual entry, or any other key for Main Menu: ");
  return AnswerKey(p) == 'M' ? Corrected::kRestart : Corrected::kMainMenu;
}

// Closes the gap by moving later names down one slot: deleting 5 of 4 to 6 copies 6 into 5. Slot
// and taken must drop together, as both count the removed name.
Corrected DeleteEntry(Program& p, EntryState& s, long k) {
  for (long j = k; j < s.last(); ++j) s.table[j] = s.table[j + 1];
  --s.slot;
  --s.taken;
  return s.taken > 0 ? Corrected::kReviewAgain : NoDataLeft(p);
}

Corrected CorrectEntry(Program& p, EntryState& s) {
  const long k = ChooseEntry(p, s);
  if (k == 0) return Corrected::kReviewAgain;
  const std::string number = console::NumberDigits(k);
  for (;;) {
    p.con.PrintLine();
    p.con.PrintLine("Enter new data for record #" + number + ", or hit <Enter> to delete it.");
    // For record 12 the name starts at column 4, after two digits and a space, which is where the
    // cursor is put back.
    p.con.PrintLine(number + " " + std::string(View(s.table[k])));
    // The new text is typed over the name shown.
    p.con.Locate(p.con.Row() - 1, static_cast<int>(number.size()) + 2);
    const std::string line = p.con.NameInput("");
    if (line.empty()) return DeleteEntry(p, s, k);
    if (line.find(console::kNoDosLetter) != std::string::npos) {
      p.con.LineInput("ERROR: That name holds a letter DOS does not have.  Hit <Enter> ");
      p.con.PrintLine();
      continue;
    }
    if (line.size() > dos::kLongestName) {
      p.con.LineInput("ERROR: Filename has too many characters.  Hit <Enter> ");
      p.con.PrintLine();
      continue;
    }
    if (dos::BreaksField(line)) {
      p.con.LineInput("ERROR: A comma or a leading quote is not allowed.  Hit <Enter> ");
      p.con.PrintLine();
      continue;
    }
    // Reached only after the checks above pass, so a rejected line leaves the old name in its
    // slot.
    s.table.Store(k, console::UpperCase(line));
    return Corrected::kReviewAgain;
  }
}

}  // namespace

ReviewOutcome Review(Program& p, EntryState& s, console::Indicator& indicator,
                     datafile::BackupMarks& backups) {
  for (;;) {
    ListTypedNames(p, s);
    p.con.PrintLine();
    p.con.PrintLine("Is everything correct? (Y/n)");
    p.con.Print("or (M)ore entries, (R)elist, or (A)bort: ");
    switch (AnswerKey(p)) {
      case 'N':
        switch (CorrectEntry(p, s)) {
          case Corrected::kReviewAgain:
            continue;
          case Corrected::kRestart:
            return ReviewOutcome::kRestart;
          case Corrected::kMainMenu:
            return ReviewOutcome::kDone;
        }
        continue;
      case 'M':
        p.con.PrintLine();
        // With the last slot filled there is nowhere to type, so the user stays in the review.
        if (s.slot != p.config.capacity) return ReviewOutcome::kMoreEntries;
        CapacityReachedMessage(p);
        continue;
      case 'R':
        continue;
      case 'A':
        return ReviewOutcome::kDone;
      // Any key not handled above accepts the names, not just Y.
      default:
        p.con.PrintLine();
        // Deletions leave the table's count alone, so it is set here to end at the last remaining
        // name, as the merge expects.
        s.table.set_count(s.last());
        if (MergeManualEntry(p, indicator, backups, s.table, s.taken)) {
          return ReviewOutcome::kDone;
        }
        continue;  // not merged now: every name is still here, to try again or abort
    }
  }
}

void CapacityReachedMessage(Program& p) {
  p.con.PrintLine();
  p.con.PrintLine("The maximum file capacity of" + console::NumberOut(p.config.capacity) +
                  "has been reached.");
  // The typed text is dropped; the wait keeps the message visible before Review clears the screen.
  p.con.LineInput("Hit <Enter> to continue: ");
}

}  // namespace fwgt::manual
