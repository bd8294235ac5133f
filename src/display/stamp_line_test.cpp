/*
 * Checks the stamp line's text for ordinary dates, for the hours around midnight and noon, and for
 * numbers too large or negative.
 */
#include "display/stamp_line.h"

#include <gtest/gtest.h>

namespace fwgt::display {
namespace {

// Short numbers are padded to six digits first: 50314 is read as 050314, and time 5 as 000005,
// hour 0, shown as 12. Hour 99 is shown as 99 - 12 = 87.
TEST(StampLineTest, DateAndTimeNumbersGiveTheStampLine) {
  struct Case {
    long date;
    long time;
    const char* line;
  } cases[] = {
      {950314, 134502, "Date of Last Entry: 3-14-95 at 1:45 p.m."},
      {951105, 5, "Date of Last Entry: 11-05-95 at 12:00 a.m."},
      {951231, 502, "Date of Last Entry: 12-31-95 at 12:05 a.m."},
      {960101, 1502, "Date of Last Entry: 1-01-96 at 12:15 a.m."},
      {950704, 93015, "Date of Last Entry: 7-04-95 at 9:30 a.m."},
      {950704, 104500, "Date of Last Entry: 7-04-95 at 10:45 a.m."},
      {950704, 120030, "Date of Last Entry: 7-04-95 at 12:00 p.m."},
      {950704, 225959, "Date of Last Entry: 7-04-95 at 10:59 p.m."},
      {50314, 80000, "Date of Last Entry: 3-14-05 at 8:00 a.m."},
      // An empty data file's numbers, and the ends of the defined range.
      {0, 0, "Date of Last Entry: 0-00-00 at 12:00 a.m."},
      {999999, 999999, "Date of Last Entry: 99-99-99 at 87:99 p.m."},
      {951005, 125959, "Date of Last Entry: 10-05-95 at 12:59 p.m."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.line, StampLine(c.date, c.time)) << c.date << " " << c.time;
  }
}

// The last six digits of 12950314 are 950314, and the time loses its sign. The longest line has 20
// characters of label, 8 of date, 4 for " at " and 10 of time: 42.
TEST(StampLineTest, NumbersOutsideSixDigitsStillFitOnOneRow) {
  EXPECT_EQ("Date of Last Entry: 3-14-95 at 1:45 p.m.", StampLine(12950314, -134502));
  EXPECT_LE(StampLine(-2147483647L, 2147483647L).size(), 42u);
}

}  // namespace
}  // namespace fwgt::display
