#include "update/name_repair.h"

#include "console/console.h"
#include "console/cp437.h"
#include "console/text.h"
#include "dos/name_rules.h"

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

namespace {

// Puts the name into the DOS letters; false when it then needs the dialog. A name written by
// a Linux program is UTF-8; a letter it holds that DOS cannot spell ("?" in the message)
// would make a record no DOS copy could name.
bool InDosLetters(std::string& name) { return console::ToDosLetters(name) && !NeedsRepair(name); }

}  // namespace

std::optional<std::string> NameWithoutRepair(std::string name) {
  if (!InDosLetters(name)) return std::nullopt;
  return dos::DropTrailingDot(std::move(name));
}

std::string CheckLogName(console::Console& con, std::string name, std::string_view data_file,
                         run::Questions& questions, const std::function<void()>& redraw) {
  if (InDosLetters(name)) return dos::DropTrailingDot(std::move(name));
  const std::string question = "repair " + std::string(data_file) + " " + name;
  con.Bell();
  do {
    con.PrintLine();
    con.PrintLine();
    con.PrintLine(name + " is either illegal or too long to be a filename.");
    con.PrintLine();
    name = console::UpperCase(
        questions.LineInput(question, "Please rename it, or hit <Enter> to remove it: "));
  } while (name.size() > dos::kLongestName);
  // The length is no longer tested here: a longer answer keeps its first 12 characters.
  while (TypedNameRefused(name)) {
    name = console::UpperCase(questions.LineInput(question, "That's not a filename.  Try again: "));
  }
  redraw();
  return dos::DropTrailingDot(std::move(name));
}

}  // namespace fwgt::update
