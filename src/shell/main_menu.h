#pragma once

#include <string>

namespace fwgt::console {
class Console;
}

namespace fwgt::shell {

/// Draws the main menu on a cleared screen and leaves the cursor after "Enter choice:".
void DrawMainMenu(console::Console& con);
/// Reads the menu key without echo, takes it as a number (0 for a non-digit) and echoes it.
int ReadMenuChoice(console::Console& con);
/// The text of the unattended result bar, without its blanks: what a run without a terminal
/// prints alone.
std::string ResultLine(long retrieved);
/// The closing screen; with a taken count it carries the unattended result bar.
void ClosingScreen(console::Console& con, const long* taken_count);

}  // namespace fwgt::shell
