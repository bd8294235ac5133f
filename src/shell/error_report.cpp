/*
 * Turns the outcome of a finished run into "fwgt: " lines for standard error, and breaks long
 * lines to fit a terminal.
 */
#include "shell/error_report.h"

#include <algorithm>
#include <vector>

#include "console/word_wrap.h"

namespace fwgt::shell {

std::string ErrorReport(const Outcome& outcome, bool beside_screen) {
  std::string report;
  for (const std::string& note : outcome.notes) report += "fwgt: " + note + "\n";
  // The run went on after them, so they are no reason for how it ended.
  for (const std::string& line : outcome.interrupted) {
    report += "fwgt: earlier in this run: " + line + "\n";
  }
  // Beside the screen only the detail is kept. Message "m" with detail "d" gives "fwgt: m: d", or
  // "fwgt: d" there; if nothing is left, no line is written.
  std::string last = beside_screen ? std::string() : outcome.message;
  if (!outcome.detail.empty()) last += (last.empty() ? "" : ": ") + outcome.detail;
  if (!last.empty()) report += "fwgt: " + last + "\n";
  return report;
}

std::string WrappedForTerminal(std::string_view text) {
  constexpr std::size_t kWidth = 79;
  constexpr std::size_t kIndent = std::string_view("fwgt: ").size();
  std::string wrapped;
  for (std::size_t at = 0; at < text.size();) {
    // The last line may lack a newline; find then returns npos, which is cut to the text's size.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    if (line.size() <= kWidth) {
      wrapped += line;
    } else {
      const std::vector<std::string> parts = console::WrapAtWords(line, kWidth, kIndent);
      for (std::size_t i = 0; i < parts.size(); ++i) wrapped += (i > 0 ? "\n" : "") + parts[i];
    }
    // Put back only where the text had one, so an unfinished last line stays unfinished.
    if (end < text.size()) wrapped += '\n';
    at = end + 1;
  }
  return wrapped;
}

}  // namespace fwgt::shell
