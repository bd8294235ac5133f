#pragma once

#include <string>

#include "run/filename_table.h"

namespace fwgt::display {

/// Entries a page of the four-column listing holds: twenty rows in each of four columns.
inline constexpr long kEntriesPerPage = 80;

/// Where an entry starts on the screen.
struct PagePlace {
  int row;
  int column;
  friend bool operator==(const PagePlace&, const PagePlace&) = default;
};

/// The place of the n-th entry of a listing (n from 1) on its page: down the columns of
/// twenty rows from row 3, the columns starting at 1, 22, 43 and 64.
PagePlace PlaceOnPage(long n);

/// The display's entry for record n: its number, two blanks below 10 and one from 10, then
/// the slot as shown, so that the widest entry ends in column 80 of the fourth column.
std::string DisplayEntry(long n, const Slot& shown);

}  // namespace fwgt::display
