#pragma once

#include <cstdio>
#include <string>

#include "console/frontend.h"

namespace fwgt::console {

/// The front end when standard input or output is not a terminal (cron, a pipe): keys are
/// bytes read from a file descriptor (CR or LF is Enter, 27 Escape, 8 or 127 Backspace; a
/// character in UTF-8 is the key of its DOS letter, as at a terminal), and the final screen
/// is printed as text at the end.
class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(int input_fd) : fd_(input_fd) {}

  /// Throws InputExhausted at the end of the input; never waits for more.
  Key ReadKey(const Screen& screen) override;

  /// Prints the screen's rows down to the last one holding text, trailing blanks removed.
  static void PrintScreen(const Screen& screen, std::FILE* out);

 private:
  int NextByte();  // -1 at the end of the input

  int fd_;
  bool last_was_cr_ = false;
  std::string pending_;  // bytes read ahead that are keys of their own
};

}  // namespace fwgt::console
