/*
 * Works out an entry's screen place and text from its number alone, keeping nothing between calls.
 */
#include "display/four_column_page.h"

#include "console/number_format.h"

namespace fwgt::display {

PagePlace PlaceOnPage(long n) {
  const int position = static_cast<int>((n - 1) % kEntriesPerPage);
  // Entry 21 has position 20: row 3, column 22.
  return {3 + position % 20, 1 + 21 * (position / 20)};
}

std::string DisplayEntry(long n, const Slot& shown) {
  std::string entry = console::NumberDigits(n);
  entry += n < 10 ? "  " : " ";
  entry += View(shown);
  return entry;
}

}  // namespace fwgt::display
