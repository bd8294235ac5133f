#include "console/number_format.h"

#include <gtest/gtest.h>

#include <limits>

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

// Both are worked out by hand, not by the maths library: a half goes to the even number, a
// negative fraction down, and nothing overflows.
TEST(NumberFormatTest, WholeNumbersOfFractions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    long whole;
    double down;
  };
  const Case cases[] = {
      {0.0, 0, 0.0},         {2.5, 2, 2.0},       {3.5, 4, 3.0},         {2.6, 3, 2.0},
      {-2.5, -2, -3.0},      {-3.5, -4, -4.0},    {-2.4, -2, -3.0},      {-0.5, 0, -1.0},
      {0.49999999999999994, 0, 0.0},              {9999.0, 9999, 9999.0},
      {1e300, 2147483647, 1e300},                 {-1e300, -2147483647, -1e300},
      {inf, 2147483647, inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.whole, WholeNumber(c.value));
    EXPECT_EQ(c.down, RoundDown(c.value));
  }
  EXPECT_EQ(0, WholeNumber(nan));
  EXPECT_TRUE(RoundDown(nan) != RoundDown(nan));
}

}  // namespace
}  // namespace fwgt::console
