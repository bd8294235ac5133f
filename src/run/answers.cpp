#include "run/answers.h"

#include <utility>

namespace fwgt::run {

const std::vector<std::string>* Answers::Of(std::string_view question) const {
  const auto found = lines_.find(question);
  return found == lines_.end() ? nullptr : &found->second;
}

void Answers::Add(std::string_view question, std::string line) {
  auto found = lines_.find(question);
  if (found == lines_.end())
    found = lines_.emplace(std::string(question), std::vector<std::string>{}).first;
  found->second.push_back(std::move(line));
}

std::string Answers::ToText() const {
  std::string text;
  for (const auto& [question, lines] : lines_) {
    text += question + ":";
    for (const std::string& line : lines) text += " \"" + line + "\"";
    text += "\n";
  }
  return text;
}

std::string Questions::LineInput(std::string_view question, std::string_view prompt) {
  return Take(question, prompt, &console::Console::LineInput);
}

std::string Questions::NameInput(std::string_view question, std::string_view prompt) {
  return Take(question, prompt, &console::Console::NameInput);
}

std::string Questions::Take(std::string_view question, std::string_view prompt,
                            std::string (console::Console::*read)(std::string_view)) {
  auto taken = taken_.find(question);
  if (taken == taken_.end()) taken = taken_.emplace(std::string(question), 0).first;
  const std::vector<std::string>* given = answers_.Of(question);
  if (given != nullptr && taken->second < given->size()) {
    const std::string& line = (*given)[taken->second++];
    // As line entry leaves it: the prompt, the line as typed, the cursor on the next row.
    con_.Print(prompt);
    con_.Print(line);
    con_.PrintLine();
    return line;
  }
  std::string line = (con_.*read)(prompt);
  answers_.Add(question, line);
  ++taken->second;
  return line;
}

}  // namespace fwgt::run
