#include "print/print_dialog.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "console/number_format.h"

namespace fwgt::print {
namespace {

// A menu key as the print questions take it: a digit its value, any other key 0, and 0
// stands for the default 1. The value is shown after the prompt.
int MenuAnswer(console::Console& con) {
  int value = con.GetKey().AsNumber();
  if (value == 0) value = 1;
  con.Print(console::NumberOut(value));
  return value;
}

int AskList(console::Console& con) {
  for (;;) {
    con.Cls();
    console::TitleBar(con, " FetchwrightCompendium Data Printer ");
    con.PrintLine();
    con.PrintLine();
    con.PrintLine();
    con.PrintLine("Print which list?");
    con.PrintLine("1. Alphabetical List");
    con.PrintLine("2. Extension List");
    con.Print("Enter choice (Default = 1)");
    const int list = MenuAnswer(con);
    if (list <= 2) {
      con.PrintLine();
      return list;
    }
    con.Bell();
  }
}

// Returns true for the printer and disk, false for disk only.
bool AskDestination(console::Console& con) {
  for (;;) {
    con.PrintLine();
    con.PrintLine("Send output where?");
    con.PrintLine("1. Printer (LPT1) and Disk");
    con.PrintLine("2. Disk Only");
    con.Print("Enter choice (Default = 1)");
    const int destination = MenuAnswer(con);
    con.PrintLine();
    if (destination <= 2) return destination == 1;
    // Asked again below the refused answer, two empty lines down.
    con.Bell();
    con.PrintLine();
  }
}

// The leading number of an entry the way the program reads numbers in text: its longest
// leading decimal part (an exponent included), 0 when there is none. A number beyond any
// double counts as out of range.
double LeadingNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // "inf" and "nan" are words here, not numbers.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return 0;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range)
    value = HUGE_VAL;
  else if (ec != std::errc())
    value = 0;
  return negative ? -value : value;
}

}  // namespace

std::optional<PrintChoices> AskPrintChoices(console::Console& con) {
  PrintChoices choices;
  choices.list = AskList(con);
  choices.printer = AskDestination(con);
  con.PrintLine();
  con.PrintLine(choices.list == 1 ? "Output file is ALPHAPRN.FWX in ASCII format."
                                  : "Output file is EXTENPRN.FWX in ASCII format.");
  con.PrintLine();
  con.Print("Enter top margin (0-9 lines) or (A)bort:");
  const console::Key key = con.GetKey();
  choices.top_margin = key.AsNumber();
  con.PrintLine(console::NumberOut(choices.top_margin));
  if (key.AsUpper() == 'A') return std::nullopt;
  con.PrintLine();
  return choices;
}

int AskBlankLines(console::Console& con) {
  for (;;) {
    const std::string entry =
        con.LineInput("How many blank lines between each page? (Default = 11) ");
    if (entry.empty()) return 11;
    const double value = LeadingNumber(entry);
    if (value >= 0 && value <= 30) return static_cast<int>(std::floor(value));
    con.Bell();
    con.PrintLine();
  }
}

}  // namespace fwgt::print
