#pragma once

#include <span>
#include <vector>

#include "datafile/list_order.h"
#include "run/filename_table.h"

namespace fwgt::merge {

/// Moves each new name (slots r + 1 to the record count, in turn) up to the first of slots 1
/// to r that does not come before it, shifting the slots between down by one; a name that
/// every one of those slots comes before stays where it is.
void PlaceNewNames(FilenameTable& table, long r, datafile::ListOrder order);

/// Exchange passes over slots 1 to the record count until a pass exchanges nothing; returns
/// the number of passes made, that last one included.
long ExchangePasses(FilenameTable& table, datafile::ListOrder order);

/// The passes ExchangePasses makes after PlaceNewNames on records in their order with the new
/// names (ranked, in the order they came) behind them: they follow from where the placing
/// puts each name, so the table is neither placed nor passed over.
long PassesAfterPlacing(const datafile::OrderedRecords& records,
                        std::span<const datafile::OrderRank> names);

/// Removes every slot equal to the slot before it and returns the kept copies, one for each
/// slot removed, in the order the duplicates are reported: from the end of the list.
std::vector<Slot> RemoveDuplicates(std::vector<Slot>& slots);

}  // namespace fwgt::merge
