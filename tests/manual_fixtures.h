#pragma once

// Files and rows the manual entry's scenarios are written in.

#include <cstdio>
#include <string>
#include <vector>

#include "scenario.h"

namespace fwgt::testing {

/// The entry screen's title bar as Rows shows it.
inline std::string ManualTitle() {
  return std::string(19, ' ') + " FetchwrightCompendium Manual Data Entry";
}

inline const std::string kHint =
    "To view a directory, input path and file parameters, such as c:\\mysub\\*.zip/w";

/// The name prompt for a slot, as Rows shows it (its trailing blank gone).
inline std::string NamePrompt(long slot) {
  return "Input filename #" + std::to_string(slot) + " (or <Enter> to move on):";
}

/// The question after the review's list, as Rows shows it.
inline const std::string kReviewQuestion =
    "Is everything correct? (Y/n)\nor (M)ore entries, (R)elist, or (A)bort:";

/// F001.ZIP, F002.ZIP ... in both files' order.
inline std::vector<std::string> Numbered(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.ZIP", i);
    names.push_back(name);
  }
  return names;
}

/// The names with more added at the end.
inline std::vector<std::string> Plus(std::vector<std::string> names,
                                     const std::vector<std::string>& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

/// setup.fwx with a capacity and sorting by extension on or off.
inline std::string SetupOf(long capacity, bool sort_enabled,
                           std::vector<std::string> restrictions = {}) {
  Setup s;
  s.capacity = capacity;
  s.sort = sort_enabled ? "ENABLED" : "DISABLED";
  s.restrictions = std::move(restrictions);
  return s.Bytes();
}

}  // namespace fwgt::testing
