#include "print/print_dialog.h"

#include <cmath>
#include <string>

#include "console/number_format.h"
#include "dos/dos_text.h"
#include "print/report_layout.h"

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
    if (entry.empty()) return kDefaultBlankLines;
    // A number too large to hold is out of range as well.
    const std::optional<double> value = dos::LeadingNumber(entry);
    if (value && *value >= 0 && *value <= 30) return static_cast<int>(std::floor(*value));
    con.Bell();
    con.PrintLine();
  }
}

}  // namespace fwgt::print
