/*
 * Writes the screen lines of a merge. SortingLine comes first and leaves its row open, so that the
 * dots from ShowMerged continue it; the second needs the finished Merged, while the first needs
 * only the two counts.
 */
#include "merge/merge_screen.h"

#include <string>

#include "console/number_format.h"

namespace fwgt::merge {

namespace {

std::string SortingEnding(bool extension, long n) {
  if (extension) return n == 1 ? "new entry by extension" : "new entries by extension";
  return n == 1 ? "new entry alphabetically" : "new entries alphabetically";
}

}  // namespace

void SortingLine(console::Console& con, List list, SortingAt at, long r, long n) {
  const bool extension = list == List::kExtension;
  // Moving up applies to either list; the extra empty line belongs to the cursor position alone.
  if (at == SortingAt::kTwoRowsUp) {
    con.Locate(con.Row() - 2, 1);
  } else if (extension && n == 1) {
    con.PrintLine();
  }
  con.Print("Sorting" + console::NumberOut(r) + "records on disk plus" + console::NumberOut(n) +
            SortingEnding(extension, n));
}

void ShowMerged(console::Console& con, long n, const Merged& merged) {
  con.Print(std::string(static_cast<std::size_t>(n), '.'));
  con.Print(std::string(static_cast<std::size_t>(merged.passes), '.'));
  con.PrintLine();
  con.PrintLine();
  // Lowered before it is printed: with n = 5 and two duplicates, the lines end in 4 and 3.
  long new_entries = n;
  for (const Slot& kept : merged.duplicates) {
    con.Print(View(kept));
    con.Print(" is already recorded; duplicate has been removed.");
    con.MoveToColumn(64);
    con.Print("New entries:");
    con.PrintLine(console::NumberOut(--new_entries));
  }
  if (!merged.duplicates.empty()) con.PrintLine();
}

}  // namespace fwgt::merge
