#pragma once

#include <string>
#include <utility>
#include <vector>

#include "scenario.h"

namespace fwgt::testing {

/// A RowsCheck's look at the last key wait of the run.
inline constexpr int kLastWait = -1;
/// A RowsCheck's look at the screen the run ended on (after the last wait, if it went on).
inline constexpr int kEndScreen = -2;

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

/// The screen a look picks (see RowsCheck). Also used by tests that check more than rows.
const console::Screen& LookedAt(const RunResult& r, const std::vector<std::size_t>& looks,
                                int look);

/// Splits keys at their "<look>" marks: the keys without them and, for each mark, the number
/// of keys before it.
std::pair<std::string, std::vector<std::size_t>> SplitLooks(const std::string& keys);

}  // namespace fwgt::testing
