/*
 * Checks the place and the text of entries at the edges where a column, a page or the number's
 * width changes.
 */
#include "display/four_column_page.h"

#include <gtest/gtest.h>

namespace fwgt::display {
namespace {

// Entry 81 starts the next page at the place of entry 1.
TEST(FourColumnPageTest, EntriesFillThePageDownTheColumns) {
  struct Case {
    long n;
    PagePlace place;
  } cases[] = {
      {1, {3, 1}},    {20, {22, 1}}, {21, {3, 22}},  {40, {22, 22}}, {41, {3, 43}},
      {60, {22, 43}}, {61, {3, 64}}, {80, {22, 64}}, {81, {3, 1}},   {9999, {21, 64}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.place, PlaceOnPage(c.n)) << c.n;
}

// The second blank below 10 keeps names in the same column up to 99.
TEST(FourColumnPageTest, NamesMoveRightOnlyFromRecordHundred) {
  const Slot slot = MakeSlot("FILE.ZIP");
  EXPECT_EQ("9  FILE.ZIP    ", DisplayEntry(9, slot));
  EXPECT_EQ("10 FILE.ZIP    ", DisplayEntry(10, slot));
  EXPECT_EQ("100 FILE.ZIP    ", DisplayEntry(100, slot));
  // Seventeen characters from column 64 end in column 80.
  EXPECT_EQ(17u, DisplayEntry(9999, slot).size());
}

}  // namespace
}  // namespace fwgt::display
