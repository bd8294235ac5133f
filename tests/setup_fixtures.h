#pragma once

#include <string>

#include "scenario.h"

namespace fwgt::testing {

/// The harness's setup.fwx under a name a test body can use: there gtest's own Setup hides it.
using SetupFile = fwgt::testing::Setup;

/// The main menu's prompt row, seen whenever a screen has gone back to the menu.
inline const std::string kMenuPromptRow = "                                 Enter choice:";
/// The last row of the configuration screen's save prompt.
inline const std::string kSaveQuestion = "Save new configuration? (Y/n)";

/// The setup.fwx most configuration scenarios start from: a path and a capacity of 2000.
inline SetupFile Standard() {
  SetupFile s;
  s.log_path = "C:\\TM";
  s.capacity = 2000;
  return s;
}

/// Standard() with one change.
inline SetupFile With(void (*change)(SetupFile&)) {
  SetupFile s = Standard();
  change(s);
  return s;
}

/// A configuration row: the label from column 1, the value from `column` (38 for a number's
/// leading blank, 39 for text).
inline std::string Item(const std::string& label, const std::string& value, int column = 39) {
  return label + std::string(column - 1 - label.size(), ' ') + value;
}

/// A dialog's header bar as Rows() shows it: the product from column 1, the title ending in
/// column 80.
inline std::string Header(const std::string& title) {
  const std::string name = " FetchwrightCompendium";
  std::string row = name + std::string(80 - name.size() - title.size(), ' ') + title;
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

}  // namespace fwgt::testing
