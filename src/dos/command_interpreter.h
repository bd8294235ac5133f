#pragma once

#include <optional>
#include <string_view>

#include "dos/output_file.h"
#include "dos/output_sink.h"

namespace fwgt::dos {

class Dos;

/// Carries out one command line the way the DOS command interpreter would, built in: "cd"
/// (with "> FILE" to capture the directory), "copy A B", "copy FILE lpt1", "del FILE" and
/// "dir" with a path, wildcards and the /w and /p switches. Nothing typed ever reaches a
/// system shell. Failures are DOS messages in the output, never errors for the caller; the
/// result says whether the command did what it was asked.
bool RunCommandLine(Dos& dos, std::string_view line, OutputSink& screen);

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
  /// Notes that the command failed (its message has been written).
  void Failed() { failed_ = true; }
  bool failed() const { return failed_; }

 private:
  OutputSink& screen_;
  std::optional<OutputFile> file_;
  bool failed_ = false;
};

}  // namespace fwgt::dos
