#include "config/restriction_rules.h"

#include <algorithm>
#include <string>

#include "console/text.h"

namespace fwgt::config {
namespace {

AnswerOutcome Delete(Restrictions& list, int n) {
  // The tenth slot drops to nine even when it was the empty one; that still counts as a change.
  if (n == Restrictions::kSlots) {
    list.count = Restrictions::kSlots - 1;
    return AnswerOutcome::kChanged;
  }
  if (n == list.count + 1) return AnswerOutcome::kNothing;
  for (int i = n; i < list.count; ++i) list.at(i) = list.at(i + 1);
  --list.count;
  return AnswerOutcome::kChanged;
}

}  // namespace

bool PlusMode(const Restrictions& list) {
  return list.count > 0 && !list.at(1).empty() && list.at(1)[0] == '+';
}

int MaximumSlot(const Restrictions& list) { return std::min(list.count + 1, Restrictions::kSlots); }

AnswerOutcome ApplyRestrictionAnswer(Restrictions& list, int n, std::string_view answer) {
  if (answer.empty()) return Delete(list, n);
  if (answer[0] != '+' && answer[0] != '-') return AnswerOutcome::kSignMissing;
  // A comma would split the restriction's line of setup.fwx in two.
  if (answer.size() < 2 || answer.size() > 4 ||
      answer.find_first_of(". \\*,") != std::string_view::npos) {
    return AnswerOutcome::kIllegal;
  }
  const std::string restriction = console::UpperCase(answer);
  const bool empty_slot = n == list.count + 1;

  if (answer[0] == '-') {
    if (PlusMode(list)) {
      // A lone "+" restriction may be turned round; a longer plus list refuses "-" silently.
      if (n != 1 || list.count != 1) return AnswerOutcome::kNothing;
      list.at(1) = restriction;
    } else if (n == Restrictions::kSlots) {
      list.at(n) = restriction;
      list.count = Restrictions::kSlots;
    } else {
      list.at(n) = restriction;
      if (empty_slot) ++list.count;
    }
    return AnswerOutcome::kChanged;
  }

  if (!PlusMode(list)) {
    // One "+" restriction outweighs every "-" one: the list starts again from it.
    list.at(1) = restriction;
    list.count = 1;
  } else {
    list.at(n) = restriction;
    if (empty_slot && list.count < Restrictions::kSlots) ++list.count;
  }
  return AnswerOutcome::kChanged;
}

}  // namespace fwgt::config
