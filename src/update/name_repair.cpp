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

std::optional<std::string> NameWithoutRepair(std::string name) {
  if (!console::ToDosLetters(name) || NeedsRepair(name)) return std::nullopt;
  return dos::DropTrailingDot(std::move(name));
}

std::string CheckLogName(console::Console& con, std::string name, std::string_view data_file,
                         run::Questions& questions, const std::function<void()>& redraw) {
  // A name written by a Linux program is UTF-8; a letter it holds that DOS cannot spell
  // ("?" in the message) would make a record no DOS copy could name.
  const std::string logged = name;
  const bool spelled = console::ToDosLetters(name);
  if (spelled && !NeedsRepair(name)) return dos::DropTrailingDot(std::move(name));
  const std::string question = "repair " + std::string(data_file) + " " + name;
  // The letters DOS has not are "?" in the message: the log's own spelling tells which
  // download it is, beneath the prompt, until the answer is in.
  std::string logged_letters = spelled ? std::string() : console::ScreenLetters(logged);
  con.Bell();
  do {
    con.PrintLine();
    con.PrintLine();
    con.PrintLine(name + " is either illegal or too long to be a filename.");
    con.PrintLine();
    const int note_row = con.Row() + 2;
    const bool noted = !logged_letters.empty() && note_row <= console::Screen::kRows;
    if (noted) {
      con.Locate(note_row, 1);
      con.Print(("In the log: " + logged_letters).substr(0, console::Screen::kCols));
      con.Locate(note_row - 2, 1);
    }
    name = console::UpperCase(
        questions.NameInput(question, "Please rename it, or hit <Enter> to remove it: "));
    if (noted) con.BlankRow(note_row);
    logged_letters.clear();  // a name asked again is the user's own
  } while (name.size() > dos::kLongestName);
  // The length is no longer tested here: a longer answer keeps its first 12 characters.
  while (TypedNameRefused(name)) {
    name = console::UpperCase(questions.NameInput(question, "That's not a filename.  Try again: "));
  }
  redraw();
  return dos::DropTrailingDot(std::move(name));
}

}  // namespace fwgt::update
