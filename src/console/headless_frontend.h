#pragma once

#include <cstdio>

#include "console/frontend.h"

namespace fwgt::console {

/// The front end when standard input or output is not a terminal (cron, a pipe): keys are
/// bytes read from a file descriptor (CR or LF is Enter, 27 Escape, 8 or 127 Backspace), and
/// the final screen is printed as text at the end.
class HeadlessFrontend : public Frontend {
 public:
  explicit HeadlessFrontend(int input_fd) : fd_(input_fd) {}

  /// Throws InputExhausted at the end of the input; never waits for more.
  Key ReadKey(const Screen& screen) override;

  /// Prints the screen's rows down to the last one holding text, trailing blanks removed.
  static void PrintScreen(const Screen& screen, std::FILE* out);

 private:
  int fd_;
  bool last_was_cr_ = false;
};

}  // namespace fwgt::console
