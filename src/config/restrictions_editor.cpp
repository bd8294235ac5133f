/*
 * Runs the screen on which the user adds, replaces and deletes extension restrictions. Each pass
 * of the loop redraws the screen from the current list, takes an answer and hands it to
 * ApplyRestrictionAnswer, which holds all the rules; this code only asks, reports refusals and
 * records changes. The edits go straight into p.config, and session.changed tells the
 * configuration screen that there is something to save.
 */
#include "config/restrictions_editor.h"

#include <cmath>
#include <optional>
#include <string>

#include "config/restriction_rules.h"
#include "console/console.h"
#include "console/number_format.h"
#include "dos/dos_text.h"

namespace fwgt::config {
namespace {

// The eight lines fill rows 3 to 10, which keeps them clear of row 12, where the list or the first
// prompt begins.
void DrawIntroduction(console::Console& con) {
  con.Cls();
  console::HeaderBar(con, "View/Edit Extension Restrictions ");
  con.Locate(3, 1);
  for (const char* line : {
           "You can set extension restrictions in case there are any certain",
           "file extensions you don't want FetchwrightCompendium to register.",
           "For instance, you can stop filenames with the .QWK extension from",
           "being recorded by entering -QWK as a restriction, or you can ask",
           "FWGT to record only filenames with the .ZIP and .ARC extensions",
           "by entering +ZIP and +ARC as restrictions.  You may specify up to",
           "10 restrictions.  However, if you designate any + restrictions,",
           "you'll lose the need and the option for any - restrictions.",
       }) {
    con.PrintLine(line);
  }
}

// Two entries a row from row 13, the empty slot (while there is room) in the next place.
void DrawList(console::Console& con, const Restrictions& r) {
  con.Locate(12, 1);
  con.PrintLine("Your current extension restriction(s):");
  // Three restrictions give four places, the last shown as "<empty>"; ten give ten places and no
  // empty one.
  const int places = MaximumSlot(r);
  for (int n = 1; n <= places; ++n) {
    const std::string text = n <= r.count ? r.at(n) : "<empty>";
    con.MoveToColumn(n % 2 == 1 ? 6 : 22);
    con.Print(console::NumberDigits(n) + ". " + text);
    // A row ends after each even place, and also after the last one, so that an odd number of
    // places does not leave the next prompt on the same row.
    if (n % 2 == 0 || n == places) con.PrintLine();
  }
}

// The number the user picked, taken as its leading number; nothing for an answer that is
// not a whole number from 1 to the maximum slot (1.5 is no slot number, 2.0 is slot 2).
std::optional<int> PickedSlot(const std::string& answer, int maximum_slot) {
  const std::optional<double> number = dos::LeadingNumber(answer);
  // The range is tested while the number is still a double, because converting a value too large
  // for an int would be undefined.
  if (!number || *number != std::floor(*number) || *number < 1 || *number > maximum_slot) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

// The message of a refused answer, and the key that dismisses it.
void ReportRefusal(console::Console& con, AnswerOutcome outcome, const char* illegal_text) {
  // The outcomes kChanged and kNothing pass through here without a message or a wait. The text for
  // an illegal answer brings its own key prompt, as the two callers word it differently.
  if (outcome == AnswerOutcome::kSignMissing) {
    con.PrintLine();
    con.PrintLine("Your restrictions must begin with either a plus sign or a minus sign.");
    con.Print("Hit any key to continue: ");
    con.GetKey();
  } else if (outcome == AnswerOutcome::kIllegal) {
    con.PrintLine();
    con.Print(illegal_text);
    con.GetKey();
  }
}

}  // namespace

void RunRestrictionsEditor(Program& p, SetupSession& session) {
  console::Console& con = p.con;
  // A reference, so that each edit is in the live configuration at once; setup.fwx is not written
  // here.
  Restrictions& list = p.config.restrictions;
  for (;;) {
    DrawIntroduction(con);
    AnswerOutcome outcome;
    if (list.count == 0) {
      con.Locate(12, 1);
      con.PrintLine("There are currently no extension restrictions.");
      con.PrintLine();
      const std::string answer = con.LineInput("Input restriction #1, or hit <Enter> to exit: ");
      // Here Enter leaves the editor, whereas in the other branch an empty new value deletes the
      // picked restriction. An answer of blanks alone counts as empty too, since LineInput drops
      // leading blanks.
      if (answer.empty()) return;
      outcome = ApplyRestrictionAnswer(list, 1, answer);
      ReportRefusal(con, outcome, "That restriction is illegal.  Hit any key to continue: ");
    } else {
      DrawList(con, list);
      con.PrintLine();
      const std::string picked = con.LineInput("Input number to edit, or hit <Enter> to exit: ");
      if (picked.empty()) return;
      const std::optional<int> n = PickedSlot(picked, MaximumSlot(list));
      // An unusable number gets no message: the screen is drawn again and the question repeated.
      if (!n) continue;
      con.PrintLine();
      con.Print("Input new value for restriction #" + console::NumberDigits(*n) + ", ");
      const std::string answer = con.LineInput("or hit <Enter> to delete it: ");
      outcome = ApplyRestrictionAnswer(list, *n, answer);
      ReportRefusal(con, outcome, "That restriction is illegal.  Hit any key to try again: ");
    }
    // The flag is only ever set, so a refused answer does not hide an earlier change.
    if (outcome == AnswerOutcome::kChanged) session.changed = true;
  }
}

}  // namespace fwgt::config
