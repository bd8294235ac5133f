#pragma once

#include "console/screen.h"

namespace fwgt::console {

/// Writes the screen to a file descriptor as it should stay on the terminal after the program
/// ends: the rows down to the cursor's (down to the row above when the cursor is in column 1,
/// so the next prompt appears where the cursor was), trailing default blanks removed, the
/// glyphs in UTF-8. With colours, cells other than light grey on black get their colours
/// (SGR); without, they are shown in reverse video. Allocates nothing and uses only write(),
/// so it may run in a signal handler.
void WriteFinalScreen(const Screen& screen, int fd, bool colours);

}  // namespace fwgt::console
