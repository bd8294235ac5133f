#include "update/name_repair.h"

#include "console/console.h"
#include "console/text.h"
#include "dos/name_rules.h"
#include "update/log_reader.h"

namespace fwgt::update {

bool NeedsRepair(std::string_view name) {
  // A log name ends only at a blank, so a tab or another control byte may sit inside one;
  // it holds no comma, which ends a field of the log.
  return name.size() > dos::kLongestName || name.find('*') != std::string_view::npos ||
         dos::BreaksField(name) || dos::HasControlByte(name);
}

bool TypedNameRefused(std::string_view name) {
  return name.find_first_of("\\* ") != std::string_view::npos ||
         name.find("..") != std::string_view::npos || name.starts_with('.') ||
         dos::HasControlByte(name) || dos::BreaksField(name);
}

std::string CheckLogName(Program& p, std::string name, std::string_view data_file,
                         const std::string& full_log_name) {
  if (NeedsRepair(name)) {
    p.con.Bell();
    do {
      p.con.PrintLine();
      p.con.PrintLine();
      p.con.PrintLine(name + " is either illegal or too long to be a filename.");
      p.con.PrintLine();
      name = console::UpperCase(p.con.LineInput("Please rename it, or hit <Enter> to remove it: "));
    } while (name.size() > dos::kLongestName);
    // The length is no longer tested here: a longer answer keeps its first 12 characters.
    while (TypedNameRefused(name)) {
      name = console::UpperCase(p.con.LineInput("That's not a filename.  Try again: "));
    }
    AnalyzingScreen(p, data_file, full_log_name);
  }
  return dos::DropTrailingDot(std::move(name));
}

}  // namespace fwgt::update
