#pragma once

#include <string_view>

#include "config/config_file.h"

namespace fwgt::config {

/// What one answer to the restriction editor did to the list.
enum class AnswerOutcome {
  kNothing,      // nothing changes and nothing is shown
  kChanged,      // the list was edited: the configuration-changed flag is set
  kSignMissing,  // the answer begins with neither "+" nor "-"
  kIllegal,      // too short or too long, or holds a dot, blank, "\", "*" or comma
};

/// Whether the list is in plus mode: a restriction in effect and restriction 1 beginning "+".
bool PlusMode(const Restrictions& list);

/// The highest number the user may pick for editing: the count plus one, at most 10.
int MaximumSlot(const Restrictions& list);

/// Applies the answer given for slot n (1 to the maximum slot): an empty answer deletes,
/// a valid one is stored in upper case within the rules that keep all signs alike.
AnswerOutcome ApplyRestrictionAnswer(Restrictions& list, int n, std::string_view answer);

}  // namespace fwgt::config
