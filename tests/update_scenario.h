#pragma once

// Scenarios as data: the files before, the keys, the rows expected on the screen at a key
// wait, and the files that changed.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scenario.h"

namespace fwgt::testing {

/// A ScreenCheck's wait meaning the screen the run ended on, not one of its key waits.
inline constexpr int kFinal = 1000;

/// Rows expected on one screen: a key wait counted from 0 (negative from the last), or kFinal.
struct ScreenCheck {
  int wait;
  int first_row;
  std::string rows;    // joined with '\n', trailing blanks removed
  int cursor_row = 0;  // 0: not checked
  int cursor_column = 0;
};

/// One run of the program and what it must leave.
struct Scenario {
  std::string title;
  std::map<std::string, std::string> before;
  std::string keys;
  std::string tail;
  std::vector<ScreenCheck> screens;
  std::map<std::string, std::optional<std::string>> after;  // changed files; nullopt: gone
  int status = 0;               // checked for runs that end the program (/U)
  bool input_runs_out = false;  // a /U run that stops at a question
};

/// Runs the scenario in a fresh directory and checks its screens and every file after it:
/// those in `after` as given, all others byte for byte as before, and no file more.
void CheckScenario(const Scenario& s);

}  // namespace fwgt::testing
