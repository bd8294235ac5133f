#pragma once

#include <optional>
#include <string>

#include "dos/data_dir_lock.h"
#include "shell/program.h"

namespace fwgt::shell {

/// Runs the program from its start sequence until it ends; returns how it ended.
/// console::InputExhausted (no key can come) passes through to the caller.
ProgramEnd RunProgram(Program& p);

/// Clears the screen and writes the alert bar ("FetchwrightCompendium Alert") on row 1; the
/// cursor is left pending after it, so the caller's first new line goes to row 2.
void AlertScreen(Program& p);

/// Captures the current directory the DOS way: "cd > curdir.fwx", its first line read as one
/// field, the file closed and deleted. Run-time errors propagate.
std::string CaptureCurrentDirectory(Program& p);

/// The error handler's bad-file-name branch, as called by the back-up name test: shows the
/// alert with "Bad file name." and the second prompt, reads the new answer into
/// p.backup_name and sets p.backup_name_refused.
void BadFileNamePrompt(Program& p);

/// Takes the data-directory lock for one read-modify-write of the data files (or setup.fwx),
/// removing what killed writes left behind. When another copy of the program holds it past
/// the wait, says so and returns nullopt: after a key the caller goes back to the main menu,
/// and an unattended run ends with a non-zero status. Nothing has been changed then.
std::optional<dos::DataDirLock> HoldDataFiles(Program& p);

/// Ends an unattended run on the closing screen with its result bar and the taken count.
[[noreturn]] void EndUnattendedRun(Program& p, long taken_count);

/// Ends an unattended run after an alert's text (the alert has written its own rows).
[[noreturn]] void EndAfterAlert(Program& p, const char* what);

}  // namespace fwgt::shell
