#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dos/error.h"
#include "dos/file_writes.h"
#include "dos/output_sink.h"

namespace fwgt::dos {

/// The DOS message for a file that could not be written: a full disk, or any other failure.
std::string MessageForWrite(const Error& e);

/// Where a command's lines go: the caller's screen sink, or the file named after ">".
class CommandOutput {
 public:
  explicit CommandOutput(OutputSink& screen) : screen_(screen) {}

  /// Sends the lines to a file instead of the screen.
  void Redirect(OutputFile file) { file_.emplace(std::move(file)); }
  bool redirected() const { return file_.has_value(); }
  /// Writes one line and its line end.
  void Line(std::string_view text);
  /// Finishes a redirection file, reporting a failure on the screen.
  void Finish();
  OutputSink& screen() { return screen_; }
  /// Notes that the command failed (its message has been written), and why in plain words.
  void Failed(std::string cause = {}) {
    failed_ = true;
    if (cause_.empty()) cause_ = std::move(cause);
  }
  bool failed() const { return failed_; }
  const std::string& cause() const { return cause_; }

 private:
  OutputSink& screen_;
  std::optional<OutputFile> file_;
  bool failed_ = false;
  std::string cause_;
};

}  // namespace fwgt::dos
