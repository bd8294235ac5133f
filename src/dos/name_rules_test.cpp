/*
 * Tables of short texts pin down the edges of the name and field rules, the empty text among them.
 */
#include "dos/name_rules.h"

#include <gtest/gtest.h>

namespace fwgt::dos {
namespace {

TEST(NameRulesTest, ControlBytesAndTextThatBreaksAField) {
  // The bytes FF and 80 are negative where char is signed, so they would pass for control bytes
  // without the unsigned cast in IsControlByte.
  const struct {
    const char* text;
    bool control;
    bool breaks;
  } cases[] = {
      {"FILE.ZIP", false, false}, {"A\tB", true, false}, {"A\x7F", true, false},
      {"\xFF\x80", false, false}, {"Q,R", false, true},  {"\"Q", false, true},
      {"Q\"", false, false},      {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.control, HasControlByte(c.text)) << c.text;
    EXPECT_EQ(c.breaks, BreaksField(c.text)) << c.text;
  }
}

TEST(NameRulesTest, OneTrailingDotIsDropped) {
  EXPECT_EQ("FILE", DropTrailingDot("FILE."));
  EXPECT_EQ("FILE.", DropTrailingDot("FILE.."));
  EXPECT_EQ(".", DropTrailingDot("."));
  EXPECT_EQ("", DropTrailingDot(""));
}

}  // namespace
}  // namespace fwgt::dos
