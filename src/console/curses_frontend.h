#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "console/frontend.h"
#include "console/key_sequences.h"

namespace fwgt::console {

/// The front end for a real terminal, drawn with ncurses. Colours 0, 2 and 7 are black, green
/// and light grey (reverse video with NO_COLOR set). An 80x24 terminal shows rows 1 to 24, or
/// rows 2 to 25 while the cursor or any text is on row 25. Drawing is throttled, and always
/// done before a key is awaited. Ctrl-Z suspends the program and the screen is drawn again
/// when it resumes.
class CursesFrontend : public Frontend {
 public:
  CursesFrontend();
  ~CursesFrontend() override;

  /// Takes over the terminal and installs the handlers that give it back on Ctrl-C, SIGTERM
  /// and crashes.
  void Start();
  /// Gives the terminal back (idempotent), then prints the final screen so that it stays
  /// visible, as under DOS: rows down to the cursor's, with colours unless NO_COLOR is set.
  void Stop(const Screen& final_screen);

  Key ReadKey(const Screen& screen) override;
  KeyWait WaitForKey(const Screen& screen, std::chrono::milliseconds timeout) override;
  void Changed(const Screen& screen) override;
  void Show(const Screen& screen) override;
  void Bell() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// The key sequences line entry and the screens take from a terminal said to be of
/// `terminal_type`: its own from the terminal database first, then those of the terminals
/// that are often behind another name (xterm, screen and tmux, the Linux console, rxvt), then
/// the other cursor-mode form of each ("ESC [ A" for "ESC O A" and back). So a Home key that
/// tmux sends under TERM=xterm-256color is Home, not text.
std::vector<KeySequence> TerminalKeySequences(const std::string& terminal_type);

}  // namespace fwgt::console
