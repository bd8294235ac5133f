#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace fwgt::run {

/// The lines typed at the questions of a plan (a name to repair, a back-up name), each
/// question's in the order they were typed: kept so that the plan, run again, takes them
/// instead of asking again.
class Answers {
 public:
  /// The lines typed at `question`, in order.
  const std::vector<std::string>* Of(std::string_view question) const;
  void Add(std::string_view question, std::string line);
  /// Each question and its lines, one question a line, for tests.
  std::string ToText() const;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> lines_;
};

/// The questions of one run of a plan. Each line entry at a question takes, in turn, the lines
/// an earlier run was given there, written after the prompt as they were typed, so the screen
/// is the one the user saw; a question with none left reads the line from the keyboard.
class Questions {
 public:
  Questions(console::Console& con, Answers given) : con_(con), answers_(std::move(given)) {}

  /// Line entry at `question` (see console::Console::LineInput).
  std::string LineInput(std::string_view question, std::string_view prompt);
  /// Line entry of a name at `question` (see console::Console::NameInput).
  std::string NameInput(std::string_view question, std::string_view prompt);
  /// Every line given at this run's questions and at an earlier run's: the answers of the
  /// next run.
  const Answers& answers() const { return answers_; }

 private:
  // The next line kept for `question`, written after the prompt; or one `read` reads, kept.
  std::string Take(std::string_view question, std::string_view prompt,
                   std::string (console::Console::*read)(std::string_view));

  console::Console& con_;
  Answers answers_;
  std::map<std::string, std::size_t, std::less<>> taken_;  // lines taken so far, by question
};

}  // namespace fwgt::run
