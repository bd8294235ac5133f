#pragma once

#include <span>
#include <string>
#include <string_view>

#include "dos/clock.h"
#include "run/filename_table.h"

namespace fwgt::print {

/// Names a report page holds: fifty rows in each of four columns.
inline constexpr long kNamesPerPage = 200;

/// The empty lines between pages when the user names no other number.
inline constexpr int kDefaultBlankLines = 11;

/// The lines from one page's first header line to the next page's: the two header lines, an
/// empty line, fifty rows, an empty line, the closing line and the blank lines between pages.
/// What one sheet must hold for every page to stand at the same height on its own sheet.
int ReportPageLines(int blank_lines);

/// Everything a report is made of.
struct ReportInput {
  std::span<const Slot> names;  // in list order, each as it is to be shown
  std::string_view title;       // "Alphabetical List." or "Extension List."
  std::string_view stamp;       // the list's "Date of Last Entry: " line
  dos::DateTime now;            // taken once, so every page shows the same moment
  int top_margin = 0;           // empty lines at the top of the file only
  int blank_lines = kDefaultBlankLines;  // empty lines between pages
};

/// The whole report file, CR LF line ends: pages of 200 numbered names down four columns,
/// each with its two header lines and its closing line, laid out for continuous paper (no
/// form feeds). An empty list gives one page without rows.
std::string ReportText(const ReportInput& in);

/// The report date: month without leading zero, two-digit day, four-digit year ("3-07-1996").
std::string ReportDate(const dos::DateTime& now);

/// The report time on the 12-hour clock ("12:05 a.m.", "9:07 p.m.").
std::string ReportTime(const dos::DateTime& now);

}  // namespace fwgt::print
