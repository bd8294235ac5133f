/*
 * Checks MergeNames from plain strings to plain strings, without a table or a screen. Each row of
 * one case table is turned into slots, merged in the order its list calls for, and turned back
 * into names to compare. Rows with sorted records go the quick way, and the row with records out
 * of order goes through the table.
 */
#include "merge/merge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fwgt::merge {
namespace {

std::vector<Slot> SlotsOf(const std::vector<std::string>& names) {
  std::vector<Slot> slots;
  for (const std::string& name : names) slots.push_back(MakeSlot(name));
  return slots;
}

// NameOf stops at the first blank, so slots holding "A B" and "A C" would both read "A" here; the
// cases keep to names without blanks.
std::vector<std::string> NamesOf(const std::vector<Slot>& slots) {
  std::vector<std::string> names;
  for (const Slot& slot : slots) names.emplace_back(NameOf(slot));
  return names;
}

TEST(MergeNamesTest, GivesTheListAndWhatItsScreenSays) {
  struct Case {
    const char* what;
    List list;
    std::vector<std::string> records;
    std::vector<std::string> names;
    std::vector<std::string> merged;
    long passes;
    std::vector<std::string> duplicates;  // in the order their lines come
  };
  // The passes are one more than the most greater slots before any one slot. In the second case Z,
  // Y and X all stay behind A, and X has two greater before it, so 2 + 1 = 3.
  const Case cases[] = {
      {"placed among the records, one pass that exchanges nothing",
       List::kAlphabetical,
       {"A.ZIP", "C.ZIP"},
       {"Z.ZIP", "B.ZIP"},
       {"A.ZIP", "B.ZIP", "C.ZIP", "Z.ZIP"},
       1,
       {}},
      {"names no record comes after need exchange passes",
       List::kAlphabetical,
       {"A"},
       {"Z", "Y", "X"},
       {"A", "X", "Y", "Z"},
       3,
       {}},
      {"duplicates reported from the end of the list",
       List::kAlphabetical,
       {"A.ZIP", "B.ZIP", "D.ZIP"},
       {"B.ZIP", "D.ZIP"},
       {"A.ZIP", "B.ZIP", "D.ZIP"},
       1,
       {"D.ZIP", "B.ZIP"}},
      {"the same new name twice is kept once",
       List::kAlphabetical,
       {},
       {"X", "X"},
       {"X"},
       1,
       {"X"}},
      {"a file out of its order (a hand edit): placed by the scan, then passed over",
       List::kAlphabetical,
       {"C", "A"},
       {"B"},
       {"A", "B", "C"},
       3,  // A moves up past B and C, one a pass
       {}},
      {"the extension order",
       List::kExtension,
       {},
       {"README", "B.Z", "A.ZIP", "C.ZIP", "FILE.ARC", "X"},
       {"README", "X", "FILE.ARC", "B.Z", "A.ZIP", "C.ZIP"},
       5,  // X moves up past four names, one a pass
       {}},
  };
  for (const Case& c : cases) {
    const Merged m = MergeNames(SlotsOf(c.records), SlotsOf(c.names), datafile::OrderOf(c.list));
    // The cases share these lines, so the text tells which one failed; the rest still run.
    EXPECT_EQ(c.merged, NamesOf(m.list)) << c.what;
    EXPECT_EQ(c.passes, m.passes) << c.what;
    EXPECT_EQ(c.duplicates, NamesOf(m.duplicates)) << c.what;
  }
}

}  // namespace
}  // namespace fwgt::merge
