#pragma once

// Runs of the whole program as data: the files before, the keys with the screens to look at
// marked in them, the rows expected on those screens, and the files after.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scenario.h"

namespace fwgt::testing {

/// A ScreenCheck's look at the last key wait of the run.
inline constexpr int kLastWait = -1;
/// A ScreenCheck's look at the screen the run ended on (after the last wait, if it went on).
inline constexpr int kEndScreen = -2;

/// Rows expected on one screen, from first_row on, one more row for each '\n' ("{dir}" stands
/// for the run's directory, "{DIR}" for it upper-cased). `look` picks the screen: the n-th
/// "<look>" mark of the keys, from 0, or kLastWait or kEndScreen.
struct ScreenCheck {
  int look;
  int first_row;
  std::string rows;    // joined with '\n', trailing blanks removed
  int cursor_row = 0;  // 0: not checked
  int cursor_column = 0;
};

/// One run of the program and what it must show and leave. "{dir}" and "{DIR}" stand for the
/// run's directory in the files after too.
struct Scenario {
  std::string title;
  std::map<std::string, std::string> before;
  std::string keys;  // Key notation, "{dir}" as in ScreenCheck; "<look>" marks a screen
  std::vector<ScreenCheck> screens;
  std::map<std::string, std::optional<std::string>> after;  // nullopt: gone
  std::string tail;                                         // the command tail, e.g. "/U"
  int status = 0;                               // checked for runs that end the program (/U)
  bool input_runs_out = false;                  // a /U run that stops at a question
  std::function<void(RunHost&)> prepare = {};   // adjusts the DOS layer and the disk
  bool drive_c_is_run_dir = false;              // C: maps to the run's directory
  std::string report;  // a text standard error's report must hold (empty: not checked)
  bool home_is_run_dir = false;  // "~" is the run's directory
};

/// Which files a Scenario's `after` speaks for.
enum class FilesChecked {
  /// Those in `after` as given, all others byte for byte as before, and no file more.
  kAll,
  /// Only those in `after`, as given.
  kOnlyNamed,
};

/// Runs the scenario in a fresh directory and checks that every key was read, its screens and
/// its files; a failing row check prints the whole screen it looked at.
void CheckScenario(const Scenario& s, FilesChecked files = FilesChecked::kAll);

/// The screen a look picks (see ScreenCheck). Also used by tests that check more than rows.
const console::Screen& LookedAt(const RunResult& r, const std::vector<std::size_t>& looks,
                                int look);

/// Splits keys at their "<look>" marks: the keys without them and, for each mark, the number
/// of keys before it.
std::pair<std::string, std::vector<std::size_t>> SplitLooks(const std::string& keys);

}  // namespace fwgt::testing
