#include "update/name_repair.h"

#include <gtest/gtest.h>

namespace fwgt::update {
namespace {

TEST(NameRepairTest, OnlyLongNamesAndAsterisksNeedRepair) {
  struct Case {
    const char* name;
    bool needs_repair;
  } cases[] = {
      {"FILE.ZIP", false},
      {"ABCDEFGH.ZIP", false},  // 12 characters
      {"ABCDEFGHI.ZIP", true},  // 13
      {"GAME*.ZIP", true},
      {"\"GAME.ZIP", true},  // would read back as a quoted field
      {"GA\"ME.ZIP", false},
      {"C:\\DL\\A.ZIP", false},  // backslashes and colons pass from the log
      {"A..B", false},
      {"A\tB.ZIP", true},  // a name ends only at a blank; DOS names hold no control bytes
      {"A.ZIP\x7F", true},
      {"\x01", true},
      {".", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.needs_repair, NeedsRepair(c.name)) << c.name;
}

TEST(NameRepairTest, TypedNamesAreRefusedForPathAndWildcardCharacters) {
  struct Case {
    const char* name;
    bool refused;
  } cases[] = {
      {"NEWNAME.ZIP", false}, {"", false},        {"FILE.", false},
      {"A\\B", true},         {"A..B", true},     {"*.ZIP", true},
      {"A B", true},          {".PROFILE", true}, {"VERYLONGNAME.ZIP", false},
      {"A\tB", true},
      {"Q,R", true},  // read back as two records
  };
  for (const Case& c : cases) EXPECT_EQ(c.refused, TypedNameRefused(c.name)) << c.name;
}

}  // namespace
}  // namespace fwgt::update
