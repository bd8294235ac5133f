#include "update/log_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace fwgt::update {
namespace {

// A field the log reader takes against the last entry: a download, after it.
bool IsNewDownload(std::string_view field, const Since& since) {
  return IsDownload(field) && Download(field).IsAfter(since);
}

// Positions:        1       9 10      18 20     27
const char kLine[] = "13:45:03 03-14-95  Receive FILE.ZIP  1234  success";

TEST(LogLineTest, StampJoinsTheDigitsOfTimeAndDate) {
  struct Case {
    const char* field;
    long date;
    long time;
  } cases[] = {
      {kLine, 950314, 134503},
      {"00:05:09 03-05-05  Receive", 50305, 509},  // leading zeros are lost
      {"  :  :   01-01-00  Receive", 101, 0},      // blanks are ignored
      {"1a:00:00 1x-01-99  Receive", 991, 1},      // a letter stops the number
  };
  for (const Case& c : cases) {
    Stamp s = StampOf(c.field);
    EXPECT_EQ(c.date, s.date) << c.field;
    EXPECT_EQ(c.time, s.time) << c.field;
  }
}

// Whatever the bytes at the digits' places, the stamp is the general rule's: digits read
// eight bytes at once must not take a byte beside a digit, or a separator, for one.
TEST(LogLineTest, StampIsTheGeneralRulesWhateverTheBytes) {
  std::mt19937 random(3);
  const char bytes[] = {'0', '5', '9', ' ', '/', ':', 'a', '\x00', '\x39', '\x3a', '\x3f',
                        '\x40', '\xb0', '\xb9', '\xf9', '\xfa', '\xff'};
  for (int trial = 0; trial < 20000; ++trial) {
    std::string field = "13:45:03 03-14-95  Receive";
    for (std::size_t i = 0; i < 17; ++i) {
      // Mostly digits, so that fields with one odd byte are many.
      if (random() % 4 == 0) field[i] = bytes[random() % std::size(bytes)];
    }
    auto rule = [&](std::size_t a, std::size_t b, std::size_t c) {
      return DigitsValue(std::string{field[a], field[a + 1], field[b], field[b + 1], field[c],
                                     field[c + 1]});
    };
    const Stamp s = StampOf(field);
    ASSERT_EQ(rule(15, 9, 12), s.date) << field;
    ASSERT_EQ(rule(0, 3, 6), s.time) << field;
  }
}

TEST(LogLineTest, OnlyStrictlyNewerSuccessfulReceivesCount) {
  const Since last(Stamp{950314, 134502});
  struct Case {
    const char* field;
    bool counts;
  } cases[] = {
      {"13:45:03 03-14-95  Receive FILE.ZIP  1234  success", true},
      {"13:45:02 03-14-95  Receive FILE.ZIP  1234  success", false},  // same second
      {"13:45:01 03-15-95  Receive FILE.ZIP  1234  success", true},   // next day, earlier hour
      {"23:59:59 03-13-95  Receive FILE.ZIP  1234  success", false},
      // Two-digit years: 2000 ("00") comes after 1995, 1994 before.
      {"13:45:03 01-01-00  Receive FILE.ZIP  1234  success", true},
      {"13:45:03 12-31-94  Receive FILE.ZIP  1234  success", false},
      {"13:45:03 03-14-95  Receive FILE.ZIP  1234  Success", false},
      {"13:45:03 03-14-95  Receive FILE.ZIP  1234  aborted", false},
      {"13:45:03 03-14-95  Send    FILE.ZIP  1234  success", false},
      {"13:45:03 03-14-95  receive FILE.ZIP  1234  success", false},
      {"13:45:03 03-14-95  Receive", false},  // short fields are never examined
      {"", false},
      {"13:45:03 03-14-95  Receive FILE.ZIP  1234  success ", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.counts, IsNewDownload(c.field, last)) << c.field;
}

TEST(LogLineTest, DatesCompareAcrossTheCentury) {
  const Since empty_file(Stamp{0, 0});
  EXPECT_TRUE(IsNewDownload("00:00:01 01-01-80  Receive A.ZIP 1 success", empty_file));
  EXPECT_TRUE(IsNewDownload("00:00:01 01-01-00  Receive A.ZIP 1 success", empty_file));
  const Since in_2005(Stamp{50305, 509});
  EXPECT_FALSE(IsNewDownload("13:45:03 03-14-95  Receive A.ZIP 1 success", in_2005));
  EXPECT_TRUE(IsNewDownload("00:05:10 03-05-05  Receive A.ZIP 1 success", in_2005));
  EXPECT_TRUE(IsNewDownload("12:00:00 12-20-26  Receive A.ZIP 1 success", in_2005));
  EXPECT_LT(DayNumber(991231), DayNumber(101));
  EXPECT_LT(DayNumber(0), DayNumber(800101));
  // The window's two ends: 1 January 1980 is its first day, 31 December 2079 its last.
  EXPECT_LT(DayNumber(800101), DayNumber(791231));
  EXPECT_TRUE(IsNewDownload("23:59:59 12-31-79  Receive A.ZIP 1 success", Since(Stamp{800101, 0})));
  EXPECT_FALSE(
      IsNewDownload("00:00:01 01-01-80  Receive A.ZIP 1 success", Since(Stamp{791231, 0})));
}

// The manual states the same window of years as the comparison keeps.
TEST(LogLineTest, TheManualSaysWhichCenturyATwoDigitYearIsIn) {
  std::ifstream in(std::string(FWGT_SOURCE_DIR) + "/doc/FWGT301.DOC");
  std::stringstream manual;
  manual << in.rdbuf();
  std::string text = manual.str();
  for (std::size_t at; (at = text.find("\n  ")) != std::string::npos;) text.replace(at, 3, 1, ' ');
  EXPECT_NE(std::string::npos, text.find("80-99 are read as 1980-1999 and 00-79 as 2000-2079"));
  EXPECT_EQ(std::string::npos, text.find("counts as older than a record whose last entry is in"));
  const Since in_1999(Stamp{991231, 235959});
  EXPECT_TRUE(IsNewDownload("00:00:01 01-01-00  Receive A.ZIP 1 success", in_1999));
  EXPECT_TRUE(IsNewDownload("00:00:01 12-31-79  Receive A.ZIP 1 success", in_1999));
  EXPECT_FALSE(IsNewDownload("00:00:01 01-01-80  Receive A.ZIP 1 success", in_1999));
}

TEST(LogLineTest, NameRunsFromTheBlankAfterPosition20ToTheNextBlank) {
  struct Case {
    const char* field;
    const char* name;
  } cases[] = {
      {kLine, "FILE.ZIP"},
      {"13:45:03 03-14-95  Receive game.zip  1234  success", "GAME.ZIP"},
      {"13:45:03 03-14-95  Receive  FILE.ZIP  1234  success", ""},  // two blanks: empty
      {"13:45:03 03-14-95  Receive C:\\DL\\A.ZIP 12 success", "C:\\DL\\A.ZIP"},
      {"13:45:03 03-14-95  Receive LAST.ZIP-success", "LAST.ZIP-SUCCESS"},  // no blank after
      {"13:45:03 03-14-95  Receivesuccess-and-more", ""},                   // no blank at all
  };
  for (const Case& c : cases) EXPECT_EQ(c.name, DownloadName(c.field)) << c.field;
}

}  // namespace
}  // namespace fwgt::update
