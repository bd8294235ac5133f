#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scenario_case.h"

namespace fwgt::testing {

/// Rows a screen must show: first..last as Rows() gives them ("{dir}" stands for the run's
/// directory, "{DIR}" for it upper-cased). `look` picks the screen: the n-th "<look>" mark of
/// the keys, from 0, or kLastWait or kEndScreen.
struct RowsCheck {
  int look;
  int first;
  int last;
  std::string rows;
};

/// One run of the program as data: the files before, the keys, what the screens showed and
/// the files after.
struct ScreenScenario {
  std::string name;
  std::vector<std::pair<std::string, std::string>> files_before;
  std::string keys;  // Key notation; "<look>" marks a screen for a RowsCheck
  std::vector<RowsCheck> checks;
  std::vector<std::pair<std::string, std::string>> files_after;
};

/// Runs the scenario in a fresh directory and checks its screens and files; a failing row
/// check prints the whole screen it looked at.
void RunScreenScenario(const ScreenScenario& s);

}  // namespace fwgt::testing
