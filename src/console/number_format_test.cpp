/*
 * Runs each number through the three forms and compares the blanks exactly; 0 is in the table to
 * show that it takes the leading blank like a positive number.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

namespace fwgt::console {
namespace {

TEST(NumberFormatTest, ThreeForms) {
  struct Case {
    long long n;
    const char* out;
    const char* text;
    const char* digits;
  };
  const Case cases[] = {
      {5, " 5 ", " 5", "5"},
      {-5, "-5 ", "-5", "-5"},
      {0, " 0 ", " 0", "0"},
      {9999, " 9999 ", " 9999", "9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(c.out, NumberOut(c.n));
    EXPECT_EQ(c.text, NumberText(c.n));
    EXPECT_EQ(c.digits, NumberDigits(c.n));
  }
}

}  // namespace
}  // namespace fwgt::console
