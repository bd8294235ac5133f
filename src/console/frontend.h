#pragma once

#include <chrono>
#include <stdexcept>

#include "console/key.h"
#include "console/screen.h"

namespace fwgt::console {

/// Raised when a key is needed and no key can ever come (the input ran out).
class InputExhausted : public std::runtime_error {
 public:
  InputExhausted() : std::runtime_error("a key was needed but the input has run out") {}
};

/// Raised when the user presses Ctrl-C while the program waits for a key.
class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted by Ctrl-C") {}
};

/// What a short wait for a key found.
enum class KeyWait {
  kKey,       // a key came: the next ReadKey returns it at once
  kNoKeyYet,  // none came in the time
  kUnasked,   // nobody watches the screen to press one (keys come from a file or pipe, typed
              // ahead for the questions, or have run out): a wait cannot be cut short by a key
};

/// Where the screen is shown and keys come from: a terminal, standard input, or a test script.
class Frontend {
 public:
  virtual ~Frontend() = default;
  /// Shows the screen as it stands and waits for one key.
  /// Throws InputExhausted when no key can come, Interrupted on Ctrl-C.
  virtual Key ReadKey(const Screen& screen) = 0;
  /// Shows the screen and waits up to `timeout` for a key, reading none, for a wait the user
  /// may cut short with a key. Front ends without a watching user leave it kUnasked.
  virtual KeyWait WaitForKey(const Screen& /*screen*/, std::chrono::milliseconds /*timeout*/) {
    return KeyWait::kUnasked;
  }
  /// Told after every change of the screen; may draw it, at most every few tens of milliseconds.
  virtual void Changed(const Screen& /*screen*/) {}
  /// Shows the screen as it stands now, before a wait that no key ends (a read from a slow
  /// disk), so that the wait is not spent on an older frame.
  virtual void Show(const Screen& /*screen*/) {}
  /// Sounds the bell.
  virtual void Bell() {}
};

}  // namespace fwgt::console
