#pragma once

#include <optional>

#include "console/console.h"

namespace fwgt::print {

/// What the first three questions of a print run settle.
struct PrintChoices {
  int list = 1;         // 1 the alphabetical list, 2 the extension list
  bool printer = true;  // destination 1 (printer and disk); false for disk only
  int top_margin = 0;
};

/// The print run's first screen: which list, where the output goes, and the top margin.
/// Returns nothing when the user aborts at the margin; the cursor is then on the next row.
std::optional<PrintChoices> AskPrintChoices(console::Console& con);

/// The blank lines between report pages, asked only of lists longer than one page: an empty
/// entry gives 11, a fraction its whole part, a word 0; outside 0 to 30 it is asked again.
int AskBlankLines(console::Console& con);

}  // namespace fwgt::print
