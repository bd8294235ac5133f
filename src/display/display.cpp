#include "display/display.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "console/text.h"
#include "datafile/data_file.h"
#include "datafile/loader.h"
#include "display/four_column_page.h"
#include "display/stamp_line.h"
#include "display/twelve_column.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::display {
namespace {

enum class Next { kMainMenu, kExtensionList };

// The key's echo after a page or end prompt, shown in upper case.
void EchoUpper(console::Console& con, const console::Key& key) {
  con.Print(console::UpperCase(key.Echo()));
}

// Only when there is an extension list to show is the user asked which list.
List ChooseList(Program& p) {
  if (!p.config.sort_enabled()) return List::kAlphabetical;
  console::Console& con = p.con;
  con.Cls();
  // This bar stops at column 79.
  console::BarText(
      con, std::string(22, ' ') + "FetchwrightCompendium Data Display" + std::string(23, ' '));
  con.Locate(6, 1);
  for (const char* line :
       {"View which list?", "", "1. Alphabetical List", "2. Extension List", ""}) {
    con.PrintLine(line);
  }
  con.Print("Input choice: (Default = 1) ");
  const console::Key key = con.GetKey();
  con.Print(key.Echo());
  con.PrintLine();
  return key.AsNumber() == 2 ? List::kExtension : List::kAlphabetical;
}

void PageFrame(Program& p, const std::string& count_text) {
  console::Console& con = p.con;
  con.Cls();
  const std::string left = " " + std::string(kProductName) + " " + std::string(kVersionText);
  const std::string right = count_text + " ";
  const std::size_t gap = left.size() + right.size() < 80 ? 80 - left.size() - right.size() : 0;
  console::BarText(con, left + std::string(gap, ' ') + right);
}

// The display's own load: a file of any version, under the banner, the glyph on row 3 with
// the step counter carried on from the last load. nullopt after the capacity alert.
std::optional<datafile::Loaded> LoadForDisplay(Program& p, List list, console::Indicator& indicator,
                                               FilenameTable& table) {
  p.con.Cls();
  run::WorkingBanner(p);
  indicator.CarryOn(datafile::LoadPlace(3));
  table.Create(p.config.capacity);
  const datafile::DataFileRead read = datafile::ReadDataFile(
      p.dos, FileOf(list), {.table = &table, .room = table.capacity(), .any_version = true},
      datafile::IndicatorProgress(p.con, indicator));
  if (read.end == datafile::ReadEnd::kTooManyRecords) {
    datafile::CapacityExceededAlert(p, FileOf(list));
    return std::nullopt;
  }
  datafile::EraseWorking(p.con);
  p.con.PrintLine();
  return read.loaded;
}

// The pages of the loaded list and the prompts between and after them.
Next ShowList(Program& p, List list, const datafile::Loaded& loaded, const FilenameTable& table) {
  console::Console& con = p.con;
  const bool extension_offered = p.config.sort_enabled() && list == List::kAlphabetical;
  const std::string stamp = StampLine(loaded.stamp.date, loaded.stamp.time);
  const int stamp_column = 81 - static_cast<int>(stamp.size());
  const long count = table.count();
  const std::string count_text =
      console::NumberDigits(count) + (list == List::kAlphabetical ? " Records Sorted Alphabetically"
                                                                  : " Records Sorted by Extension");

  PageFrame(p, count_text);
  for (long n = 1; n <= count; ++n) {
    const PagePlace place = PlaceOnPage(n);
    con.Locate(place.row, place.column);
    const Slot& slot = table[n];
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

void RunDisplay(Program& p, console::Indicator& indicator) {
  List list = ChooseList(p);
  FilenameTable table;
  for (;;) {
    const std::optional<datafile::Loaded> loaded = LoadForDisplay(p, list, indicator, table);
    if (!loaded) return;
    if (ShowList(p, list, *loaded, table) == Next::kMainMenu) return;
    // From the extension list there is no way back to the alphabetical one.
    list = List::kExtension;
  }
}

}  // namespace fwgt::display
