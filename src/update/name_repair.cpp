#include "update/name_repair.h"

#include <algorithm>

#include "console/console.h"
#include "console/text.h"

namespace fwgt::update {

namespace {

// DOS names cannot hold control characters; a log name ends only at a blank, so a tab or
// another control byte may sit inside one.
bool HasControlCharacter(std::string_view name) {
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A comma (which a quoted answer lets through) would end the record early when the data
// file is read back, making two records of one.
bool RecordWouldSplit(std::string_view name) { return name.find(',') != std::string_view::npos; }

}  // namespace

bool NeedsRepair(std::string_view name) {
  return name.size() > 12 || name.find('*') != std::string_view::npos || name.starts_with('"') ||
         HasControlCharacter(name);
}

bool TypedNameRefused(std::string_view name) {
  return name.find_first_of("\\* ") != std::string_view::npos ||
         name.find("..") != std::string_view::npos || name.starts_with('.') ||
         HasControlCharacter(name) || RecordWouldSplit(name);
}

std::string DropTrailingDot(std::string name) {
  if (name.size() > 1 && name.back() == '.') name.pop_back();
  return name;
}

std::string CheckLogName(console::Console& con, std::string name,
                         const std::function<void()>& redraw) {
  if (NeedsRepair(name)) {
    con.Bell();
    do {
      con.PrintLine();
      con.PrintLine();
      con.PrintLine(name + " is either illegal or too long to be a filename.");
      con.PrintLine();
      name = console::UpperCase(con.LineInput("Please rename it, or hit <Enter> to remove it: "));
    } while (name.size() > 12);
    // The length is no longer tested here: a longer answer keeps its first 12 characters.
    while (TypedNameRefused(name)) {
      name = console::UpperCase(con.LineInput("That's not a filename.  Try again: "));
    }
    redraw();
  }
  return DropTrailingDot(std::move(name));
}

}  // namespace fwgt::update
