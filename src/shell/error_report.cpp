#include "shell/error_report.h"

namespace fwgt::shell {

std::string ErrorReport(const Outcome& outcome, bool beside_screen) {
  std::string report;
  for (const std::string& note : outcome.notes) report += "fwgt: " + note + "\n";
  // The run went on after them, so they are no reason for how it ended.
  for (const std::string& line : outcome.interrupted) {
    report += "fwgt: earlier in this run: " + line + "\n";
  }
  std::string last = beside_screen ? std::string() : outcome.message;
  if (!outcome.detail.empty()) last += (last.empty() ? "" : ": ") + outcome.detail;
  if (!last.empty()) report += "fwgt: " + last + "\n";
  return report;
}

}  // namespace fwgt::shell
