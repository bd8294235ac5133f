#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "console/exit_status.h"
#include "run/answers.h"
#include "run/program.h"

namespace fwgt::run {

/// Clears the screen and writes the alert bar ("FetchwrightCompendium Alert") on row 1; the
/// cursor is left pending after it, so the caller's first new line goes to row 2.
void AlertScreen(Program& p);

/// How an alert waits for the user once its lines are shown.
enum class AlertWait {
  kAnyKey,        // "Hit any key to continue: "
  kAnyKeyEchoed,  // the same, the key echoed after it
  kEnter,         // "Hit <Enter> " as line entry
};

/// An alert of the common shape: the alert screen, lines from a row on, then either the end
/// of an unattended run or a wait for the user.
struct Alert {
  int row = 6;
  std::initializer_list<std::string_view> lines = {};
  std::string_view cause = {};           // after the lines, wrapped at its words; under /U on
                                         // standard error after unattended_end
  int blank_lines = 0;                   // written after the lines before the prompt
  int unattended_blank_lines = 0;        // written after the lines before an unattended run ends
  std::string_view unattended_end = {};  // what an unattended run says on standard error as it ends
  int unattended_status = exit_status::kStopped;  // and the exit status it ends with
  AlertWait wait = AlertWait::kAnyKey;
};

/// How an alert that stopped a step ends the run: nothing when the run goes on (the user has
/// read it, and the main menu follows), or how an unattended run ends.
using AlertEnd = std::optional<ProgramEnd>;

/// Shows the alert; returns after the user's key, or ends an unattended run.
void ShowAlert(Program& p, const Alert& alert);
/// Shows the alert as ShowAlert does, but hands back how an unattended run ends instead of
/// ending it: for a plan that still has a list to write (see AlertEnd).
[[nodiscard]] AlertEnd ShowAlertEnding(Program& p, const Alert& alert);

/// The start of every error screen: the alert bar, row 2 empty, the bell and "ERROR: " at
/// the start of row 3.
void ErrorScreenStart(Program& p);

/// Writes the file and the cause of a run-time error, in the words standard error gets, from
/// `row` on in the rows the error screen leaves free, wrapped at its words; the cursor stays
/// where it was. Returns the number of rows written.
int ShowCause(Program& p, int row, std::string_view cause);

/// The bad-file-name branch of the error handler as the back-up name test calls it: the
/// error screen with "Bad file name.", the second prompt and the cause below it; returns the
/// new answer (given as the answer to `question`), the cause taken away again, since it was
/// the refused name's.
std::string BadFileNamePrompt(Program& p, std::string_view cause, Questions& questions,
                              std::string_view question);

/// The banner of the operations that load a list first: " FetchwrightCompendium " on row 1
/// in a bar only as wide as itself, row 2 empty, "Working ... " on row 3.
void WorkingBanner(Program& p);

/// Captures the current directory the DOS way, the output of the command interpreter's "cd"
/// read as one field, but kept in memory: no file is made. Run-time errors propagate.
std::string CaptureCurrentDirectory(Program& p);

}  // namespace fwgt::run
