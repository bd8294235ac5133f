#include "printer/printer_paper.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>


namespace fwgt::printer {

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

namespace {

constexpr long kPerInch = 7200;  // hundredths of a point
// The sheets a report is printed on, from a label of two inches to a roll of forty: a height
// outside them is a name's error, and no pitch is worked out for it.
constexpr double kShortestSheet = 2.0 * kPerInch;
constexpr double kLongestSheet = 40.0 * kPerInch;

// A height worked out from a name's numbers, when it is one of a sheet.
std::optional<long> SaneHeight(double height) {
  if (!(height >= kShortestSheet && height <= kLongestSheet)) return std::nullopt;
  return static_cast<long>(std::floor(height));
}

struct Sheet {
  std::string_view name;
  long height;
};

// The driver names of the usual sheets, upright. A metric height is the smaller of the true
// size and the whole points a driver's file rounds it to (A4 is 841.89 points, written 842),
// so that a pitch rounded up never leaves a driver one line short.
constexpr std::array<Sheet, 21> kSheets = {{
    {"LETTER", 79200},
    {"LETTERSMALL", 79200},
    {"LEGAL", 100800},
    {"LEGALSMALL", 100800},
    {"EXECUTIVE", 75600},
    {"STATEMENT", 61200},
    {"TABLOID", 122400},
    {"LEDGER", 79200},
    {"FOLIO", 93600},
    {"FANFOLDUS", 79200},
    {"FANFOLDGERMAN", 86400},
    {"FANFOLDGERMANLEGAL", 93600},
    {"A3", 119055},
    {"A4", 84188},
    {"A4SMALL", 84188},
    {"A5", 59500},
    {"A6", 41952},
    {"B4", 103181},
    {"B5", 72850},
    {"ISOB4", 100062},
    {"ISOB5", 70866},
}};

// A decimal number at the start of s ("8.5" of "8.5x11in"), the rest left in s.
std::optional<double> TakeNumber(std::string_view& s) {
  double value = 0;
  const auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || value <= 0) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

// Hundredths of a point in one unit of a size's own: the unit that ends "210x297mm".
std::optional<double> UnitSize(std::string_view unit, bool points_unless_named) {
  if (unit == "MM") return kPerInch / 25.4;
  if (unit == "CM") return kPerInch / 2.54;
  if (unit == "IN") return double{kPerInch};
  if (unit == "PT" || (unit.empty() && points_unless_named)) return 100.0;
  return std::nullopt;
}

// The height of "WIDTHxHEIGHTunit" ("210x297mm", "8.5x11in"; points without a unit only when
// the caller says so, as a custom size has them).
std::optional<long> SizeHeight(std::string_view size, bool points_unless_named) {
  if (!TakeNumber(size) || size.empty() || size.front() != 'X') return std::nullopt;
  size.remove_prefix(1);
  const std::optional<double> height = TakeNumber(size);
  const std::optional<double> unit = UnitSize(size, points_unless_named);
  if (!height || !unit) return std::nullopt;
  return SaneHeight(*height * *unit);
}

// "w595h842": a size in whole points, as a spooler names a sheet of no standard name.
std::optional<long> PointsNameHeight(std::string_view name) {
  if (name.size() < 4 || name.front() != 'W') return std::nullopt;
  name.remove_prefix(1);
  if (!TakeNumber(name) || name.empty() || name.front() != 'H') return std::nullopt;
  name.remove_prefix(1);
  const std::optional<double> height = TakeNumber(name);
  if (!height || !name.empty()) return std::nullopt;
  return SaneHeight(*height * 100);
}

}  // namespace

std::optional<long> SheetHeight(std::string_view paper) {
  const std::string name = AsciiUpper(paper);
  std::string_view rest = name;
  if (rest.starts_with("CUSTOM.")) return SizeHeight(rest.substr(7), true);
  if (std::optional<long> height = PointsNameHeight(rest)) return height;
  // A self-describing name ends in its size: "iso_a4_210x297mm", "na_letter_8.5x11in".
  const std::size_t last_part = rest.rfind('_');
  if (std::optional<long> height = SizeHeight(
          last_part == std::string_view::npos ? rest : rest.substr(last_part + 1), false)) {
    return height;
  }
  // A driver's variant of a size keeps its sheet: "Letter.Fullbleed", "A4.Borderless".
  rest = rest.substr(0, rest.find('.'));
  for (const Sheet& sheet : kSheets) {
    if (sheet.name == rest) return sheet.height;
  }
  return std::nullopt;
}

std::string LinesPerInch(int lines, long sheet_height) {
  const std::int64_t hundredths =
      (std::int64_t{lines} * 100 * kPerInch + sheet_height - 1) / sheet_height;
  std::string text = std::to_string(hundredths / 100);
  if (const std::int64_t fraction = hundredths % 100; fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

std::optional<std::string> DefaultPageSize(std::string_view listing) {
  while (!listing.empty()) {
    const std::size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (line.substr(0, line.find_first_of("/:")) != "PageSize") continue;
    std::string_view choices = line.substr(colon + 1);
    const std::size_t mark = choices.find('*');
    if (mark == std::string_view::npos) return std::nullopt;
    choices.remove_prefix(mark + 1);
    const std::string_view choice = choices.substr(0, choices.find_first_of(" \t\r"));
    if (choice.empty()) return std::nullopt;
    return std::string(choice);
  }
  return std::nullopt;
}

bool ListsOptions(std::string_view listing) {
  // Each option is a line "Name/Text: choices".
  return listing.find(':') != std::string_view::npos;
}

}  // namespace fwgt::printer
