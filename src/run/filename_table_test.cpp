/*
 * Checks how text fits a 12-character slot, that creating a table again clears it, and that its
 * bounds are enforced by exceptions.
 */
#include "run/filename_table.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fwgt {
namespace {

TEST(FilenameTableTest, SlotsAreCutOrPaddedToTwelve) {
  // The 14-character text loses "MN" and fills its slot, so its name is all 12 characters; "A B"
  // stays whole in the slot, but its name stops at the blank.
  struct Case {
    const char* text;
    const char* slot;
    const char* name;
  } cases[] = {
      {"FILE.ZIP", "FILE.ZIP    ", "FILE.ZIP"},
      {"", "            ", ""},
      {"ABCDEFGHIJKLMN", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"A B", "A B         ", "A"},
  };
  for (const Case& c : cases) {
    Slot s = MakeSlot(c.text);
    EXPECT_EQ(c.slot, std::string(View(s))) << c.text;
    EXPECT_EQ(c.name, std::string(NameOf(s))) << c.text;
  }
}

TEST(FilenameTableTest, CreateEmptiesEverySlot) {
  FilenameTable t;
  t.Create(3);
  t.Store(2, "X.ZIP");
  t.set_count(2);
  t.Create(5);
  EXPECT_EQ(5, t.capacity());
  EXPECT_EQ(0, t.count());
  EXPECT_EQ("            ", std::string(View(t[2])));
}

// A slot outside 1 to the capacity, or a count past it, is refused in every build.
TEST(FilenameTableTest, AnIndexOutsideTheTableIsRefused) {
  FilenameTable t;
  t.Create(3);
  EXPECT_THROW(t[0], std::out_of_range);
  EXPECT_THROW(t.Store(4, "X.ZIP"), std::out_of_range);
  // Through a const reference the const operator[] is chosen, which needs its own check.
  const FilenameTable& read_only = t;
  EXPECT_THROW(read_only[4], std::out_of_range);
  EXPECT_THROW(t.set_count(4), std::out_of_range);
  // The capacity itself is the last valid slot and count.
  t.Store(3, "X.ZIP");
  t.set_count(3);
  EXPECT_EQ("X.ZIP", NameOf(t[3]));
}

}  // namespace
}  // namespace fwgt
