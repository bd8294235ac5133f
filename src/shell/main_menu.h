#pragma once

namespace fwgt::console {
class Console;
}

namespace fwgt::shell {

/// Draws the main menu on a cleared screen and leaves the cursor after "Enter choice:".
void DrawMainMenu(console::Console& con);
/// Reads the menu key without echo, takes it as a number (0 for a non-digit) and echoes it.
int ReadMenuChoice(console::Console& con);
/// The closing screen; with a taken count it carries the unattended result bar.
void ClosingScreen(console::Console& con, const long* taken_count);

}  // namespace fwgt::shell
