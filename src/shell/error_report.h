#pragma once

#include <string>
#include <string_view>

#include "shell/shell.h"

namespace fwgt::shell {

/// What standard error says once the program has ended: one line "fwgt: earlier in this
/// run: ..." for each run-time error that sent an operation back to the menu, then one for
/// what ended the run.
/// beside_screen tells that standard error is the terminal the last screen stays on: there a
/// line that only repeats the screen would spoil it, so only what no screen said is written.
std::string ErrorReport(const Outcome& outcome, bool beside_screen);

/// Lines for standard error as an 80-column terminal shows them: a line longer than 79
/// characters is broken at its words, never inside one, the rest indented under the text
/// after "fwgt: ".
std::string WrappedForTerminal(std::string_view text);

}  // namespace fwgt::shell
