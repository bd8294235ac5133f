#include "run/filename_table.h"

#include <gtest/gtest.h>

namespace fwgt {
namespace {

TEST(FilenameTableTest, SlotsAreCutOrPaddedToTwelve) {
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

#ifndef NDEBUG
// A slot outside 1 to the capacity, or a count past it, stops a debug build at once.
TEST(FilenameTableDeathTest, AnIndexOutsideTheTableIsCaught) {
  FilenameTable t;
  t.Create(3);
  EXPECT_DEATH(t[0], "slot index outside the table");
  EXPECT_DEATH(t.Store(4, "X.ZIP"), "slot index outside the table");
  const FilenameTable& read_only = t;
  EXPECT_DEATH(read_only[4], "slot index outside the table");
  EXPECT_DEATH(t.set_count(4), "record count beyond the table");
  t.Store(3, "X.ZIP");
  t.set_count(3);
  EXPECT_EQ("X.ZIP", NameOf(t[3]));
}
#endif

}  // namespace
}  // namespace fwgt
