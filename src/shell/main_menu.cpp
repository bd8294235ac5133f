/*
 * Draws the menu and closing screens, reads the menu key and words the result of an update.
 * StartSequence in the shell draws the menu and then reads the choice, so the cursor position left
 * by the first is where the second echoes. The closing screen comes last, once the end of the run
 * is known.
 */
#include "shell/main_menu.h"

#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "run/constants.h"

namespace fwgt::shell {
namespace {

struct MenuRow {
  int row;
  int col;
  const char* text;
};

// "Enter choice:" must stay the last entry, because rows are printed in this order and the key is
// echoed where the cursor ends up.
constexpr MenuRow kMenuRows[] = {
    {5, 31, "1. Update Data With"},     {6, 34, "Telemate Usage Log"},
    {8, 31, "2. Display Data"},         {10, 31, "3. Configuration Setup"},
    {12, 31, "4. Enter Data Manually"}, {14, 31, "5. Filename Search"},
    {16, 31, "6. Print Data"},          {18, 31, "7. Quit Program"},
    {21, 34, "Enter choice:"},
};

}  // namespace

void DrawMainMenu(console::Console& con) {
  const std::string left =
      std::string(" ") + std::string(kProductName) + " " + std::string(kVersionText);
  const std::string right = "Telemate Usage Log Compatible ";
  // The title texts fill exactly 80 columns. The right one takes 30, so the left may take at most
  // 50; beyond that the unsigned subtraction would wrap round.
  console::BarText(con, left + std::string(80 - left.size() - right.size(), ' ') + right);
  for (const MenuRow& m : kMenuRows) {
    con.Locate(m.row, 1);
    con.MoveToColumn(m.col);
    con.Print(m.text);
  }
}

int ReadMenuChoice(console::Console& con) {
  // No range check here: StartSequence quits on a number outside 1 to 6, so 7, 9 and the 0 of a
  // letter all end the program.
  const int choice = con.GetKey().AsNumber();
  con.Print(console::NumberOut(choice));
  con.PrintLine();
  return choice;
}

// Run also puts this text in Outcome::result, so the screen and the printed line agree.
std::string ResultLine(long retrieved) {
  return "Data update completed.  Download filenames retrieved:" + console::NumberText(retrieved);
}

// A null count means there is no result to show, while a count of 0 still gets its bar.
void ClosingScreen(console::Console& con, const long* taken_count) {
  con.Cls();
  console::TitleBar(con, "Thanks for using FetchwrightCompendium");
  con.Locate(4, 16);
  con.PrintLine("Telemate is a communications program from White River Software.");
  if (taken_count == nullptr) {
    con.Locate(21, 1);
    return;
  }
  con.PrintLine();
  con.PrintLine();
  const std::string result = std::string(13, ' ') + ResultLine(*taken_count);
  // Indent and wording take 66 columns, leaving 14 for the number; the size test keeps the
  // unsigned subtraction from wrapping.
  console::BarText(con, result + std::string(result.size() < 80 ? 80 - result.size() : 0, ' '));
  con.PrintLine();
  con.PrintLine();
  con.PrintLine();
}

}  // namespace fwgt::shell
