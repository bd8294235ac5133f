#pragma once

#include <string_view>

namespace fwgt::dos {

/// Where the command interpreter's screen output goes: whoever runs a command line shows it.
/// The DOS layer draws nothing itself.
class OutputSink {
 public:
  virtual ~OutputSink() = default;

  /// Writes text at the cursor, which stays after it.
  virtual void Write(std::string_view text) = 0;
  /// Writes text and ends the line; a text that does not fit the rest of the row starts on
  /// the next one, as a DOS line did.
  virtual void WriteLine(std::string_view text) = 0;
  /// Waits for any key, not shown (dir's /p pause). May end the run by the caller's own
  /// exception, such as input that ran out.
  virtual void WaitForKey() = 0;
};

}  // namespace fwgt::dos
