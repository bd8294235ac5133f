#include "printer/printer_paper.h"

#include <gtest/gtest.h>

#include <charconv>

namespace fwgt::printer {
namespace {

TEST(PrinterPaperTest, SheetHeightOfAPaperName) {
  struct Case {
    const char* paper;
    std::optional<long> height;  // hundredths of a point
  } cases[] = {
      {"Letter", 79200},
      {"letter", 79200},
      {"Letter.Fullbleed", 79200},
      {"A4", 84188},
      {"A4Small", 84188},
      {"A4.Borderless", 84188},
      {"Legal", 100800},
      {"FanFoldGerman", 86400},
      {"Ledger", 79200},  // a sheet wider than it is high
      {"iso_a4_210x297mm", 84188},
      {"na_letter_8.5x11in", 79200},
      {"na_legal_8.5x14in", 100800},
      {"w595h842", 84200},
      {"w612h792", 79200},
      {"Custom.612x792", 79200},
      {"Custom.8.5x11in", 79200},
      {"Custom.21x29.7cm", 84188},
      {"69x95mm", 26929},
      {"EnvDL", std::nullopt},
      {"5x13", std::nullopt},
      {"Custom.WIDTHxHEIGHT", std::nullopt},
      {"Custom1", std::nullopt},
      {"w0h0", std::nullopt},
      {"", std::nullopt},
      // Heights no sheet has: too short to divide by, too long to hold.
      {"Custom.1x2in", 14400},
      {"Custom.1x40in", 288000},
      {"Custom.1x1.99in", std::nullopt},
      {"Custom.1x40.01in", std::nullopt},
      {"w595h0.001", std::nullopt},
      {"w1h1", std::nullopt},
      {"Custom.1x0.001in", std::nullopt},
      {"Custom.1x1000in", std::nullopt},
      {"w595h99999999999999999999999", std::nullopt},
      {"iso_a4_210x99999999999999999999mm", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.height, SheetHeight(c.paper)) << c.paper;
}

TEST(PrinterPaperTest, LinesPerInchFillTheSheet) {
  EXPECT_EQ("6", LinesPerInch(66, 79200));     // Letter, 11 blank lines between pages
  EXPECT_EQ("5.65", LinesPerInch(66, 84188));  // A4, the same
  EXPECT_EQ("5.99", LinesPerInch(70, 84188));  // A4, 15 blank lines
  EXPECT_EQ("5", LinesPerInch(55, 79200));     // Letter, no blank lines
  EXPECT_EQ("6.37", LinesPerInch(70, 79200));
  EXPECT_EQ("5.5", LinesPerInch(77, 100800));  // Legal
}

// A driver lays a sheet out in whole lines: at the pitch given, a sheet of the height its own
// file gives (whole points, or the true size) must hold exactly the report's page, for every
// page length the blank-line setting allows. A sheet one line short drifts a line a sheet.
TEST(PrinterPaperTest, EveryPageLengthFitsTheSheetAsADriverMeasuresIt) {
  struct Case {
    const char* paper;
    std::vector<double> driver_heights;  // points
  } cases[] = {
      {"Letter", {792}},       {"Legal", {1008}},        {"Executive", {756}},
      {"A4", {842, 841.89}},   {"A3", {1191, 1190.55}},  {"A5", {595, 595.28}},
      {"A6", {420, 419.53}},   {"B5", {729, 728.5}},     {"ISOB5", {709, 708.66}},
      {"B4", {1032, 1031.81}}, {"FanFoldGerman", {864}},
  };
  for (const Case& c : cases) {
    const std::optional<long> height = SheetHeight(c.paper);
    ASSERT_TRUE(height) << c.paper;
    for (int lines = 55; lines <= 85; ++lines) {
      const std::string pitch = LinesPerInch(lines, *height);
      double lpi = 0;
      std::from_chars(pitch.data(), pitch.data() + pitch.size(), lpi);
      for (double points : c.driver_heights) {
        EXPECT_EQ(lines, static_cast<int>(points / 72.0 * lpi))
            << c.paper << " of " << points << " points at " << pitch << " lines an inch";
      }
    }
  }
}

TEST(PrinterPaperTest, DefaultPageSizeOfAQueuesListing) {
  const std::string listing =
      "ColorModel/Color Mode: *Gray RGB\n"
      "PageSize/Page Size: Letter Letter.Fullbleed *A4 A4.Fullbleed A5\n"
      "Duplex/2-Sided Printing: *None DuplexNoTumble\n";
  EXPECT_EQ("A4", DefaultPageSize(listing));
  EXPECT_EQ("Letter", DefaultPageSize("PageSize/Media Size: *Letter Legal"));
  EXPECT_EQ("w288h432", DefaultPageSize("PageSize: Letter *w288h432\r\n"));
  EXPECT_EQ(std::nullopt, DefaultPageSize("PageSize/Page Size: Letter A4\n"));
  EXPECT_EQ(std::nullopt, DefaultPageSize("PageRegion/Page Region: *A4\n"));
  EXPECT_EQ(std::nullopt, DefaultPageSize(""));
}

}  // namespace
}  // namespace fwgt::printer
