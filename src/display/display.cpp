#include "display/display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "datafile/loader.h"
#include "display/four_column_page.h"
#include "display/stamp_line.h"
#include "display/twelve_column.h"
#include "dos/dos.h"
#include "shell/constants.h"

namespace fwgt::display {
namespace {

enum class Next { kMainMenu, kExtensionList };

// A hand-edited header line may hold any number: it is taken to the nearest whole number
// within the range the other loaders keep, so converting it can never overflow.
long HeaderNumber(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = std::numeric_limits<int>::max();
  return static_cast<long>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

// The key's echo after a page or end prompt, shown in upper case.
void EchoUpper(console::Console& con, const console::Key& key) {
  std::string echo = key.Echo();
  for (char& c : echo) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  con.Print(echo);
}

// Only when there is an extension list to show is the user asked which list.
void ChooseList(Program& p) {
  p.current_list = 1;
  if (!p.config.sort_enabled()) return;
  console::Console& con = p.con;
  con.Cls();
  con.Color(console::kBlack, console::kGreen);
  // This bar stops at column 79.
  con.Print(std::string(22, ' ') + "FetchwrightCompendium Data Display" + std::string(23, ' '));
  con.Color(console::kLightGrey, console::kBlack);
  con.Locate(6, 1);
  for (const char* line :
       {"View which list?", "", "1. Alphabetical List", "2. Extension List", ""}) {
    con.PrintLine(line);
  }
  con.Print("Input choice: (Default = 1) ");
  const console::Key key = con.GetKey();
  con.Print(key.Echo());
  con.PrintLine();
  if (key.AsNumber() == 2) p.current_list = 2;
}

// Reads the current list's records into the table. The signature is not checked, so the
// display shows a file of any version. Returns false when the file holds more records than
// the table; the file is closed by then.
bool ReadCurrentList(Program& p) {
  dos::FieldReader in = p.dos.OpenInput(p.current_file());
  in.ReadText();
  p.loaded_date = HeaderNumber(in.ReadNumber());
  p.loaded_time = HeaderNumber(in.ReadNumber());
  in.ReadNumber();

  console::Console& con = p.con;
  con.Color(console::kBlack, console::kGreen);
  con.PrintLine(" FetchwrightCompendium ");
  con.Color(console::kLightGrey, console::kBlack);
  con.PrintLine();
  con.Print("Working ... ");

  long count = 0;
  p.table.set_count(0);
  while (!in.AtEnd()) {
    // The step counter carries on from the last indicator of this run.
    const char glyph = datafile::AdvanceIndicator(p, 316);
    con.Locate(3, 13);
    if (glyph != 0) con.Print(std::string(1, glyph));
    ++count;
    if (count > p.table.capacity()) return false;
    p.table.Store(count, in.ReadText());
    p.table.set_count(count);
  }
  return true;
}

void PageFrame(Program& p, const std::string& count_text) {
  console::Console& con = p.con;
  con.Cls();
  const std::string left = " " + std::string(kProductName) + " " + std::string(kVersionText);
  const std::string right = count_text + " ";
  const std::size_t gap = left.size() + right.size() < 80 ? 80 - left.size() - right.size() : 0;
  con.Color(console::kBlack, console::kGreen);
  con.Print(left + std::string(gap, ' ') + right);
  con.Color(console::kLightGrey, console::kBlack);
}

// The pages of the loaded list and the prompts between and after them.
Next ShowList(Program& p) {
  console::Console& con = p.con;
  const bool extension_offered = p.config.sort_enabled() && p.current_list == 1;
  const std::string stamp = StampLine(p.loaded_date, p.loaded_time);
  const int stamp_column = 81 - static_cast<int>(stamp.size());
  const long count = p.table.count();
  const std::string count_text =
      console::NumberDigits(count) +
      (p.current_list == 1 ? " Records Sorted Alphabetically" : " Records Sorted by Extension");

  PageFrame(p, count_text);
  for (long n = 1; n <= count; ++n) {
    const PagePlace place = PlaceOnPage(n);
    con.Locate(place.row, place.column);
    const datafile::Slot& slot = p.table[n];
    con.PrintLine(DisplayEntry(n, p.config.twelve_column() ? TwelveColumnForm(slot) : slot));
    if (n % kEntriesPerPage != 0 || n == count) continue;

    con.PrintLine();
    con.MoveToColumn(stamp_column);
    con.Print(stamp);
    con.Locate(24, 1);
    con.Print(extension_offered ? "(M)ain, (E)xt list, or <Space>: " : "(M)ain Menu or <Space>: ");
    const console::Key key = con.GetKey();
    EchoUpper(con, key);
    if (key.AsUpper() == 'M') return Next::kMainMenu;
    if (extension_offered && key.AsUpper() == 'E') return Next::kExtensionList;
    PageFrame(p, count_text);
  }

  con.Locate(24, stamp_column);
  con.Print(stamp);
  con.Locate(24, 1);
  if (!extension_offered) {
    con.Print("Hit any key: ");
    con.GetKey();
    return Next::kMainMenu;
  }
  con.Print("(E)xtension List or <Space>: ");
  const console::Key key = con.GetKey();
  EchoUpper(con, key);
  return key.AsUpper() == 'E' ? Next::kExtensionList : Next::kMainMenu;
}

}  // namespace

void RunDisplay(Program& p) {
  ChooseList(p);
  for (;;) {
    p.con.Cls();
    if (!ReadCurrentList(p)) {
      datafile::CapacityExceededAlert(p);
      return;
    }
    if (ShowList(p) == Next::kMainMenu) return;
    // From the extension list there is no way back to the alphabetical one.
    p.current_list = 2;
  }
}

}  // namespace fwgt::display
