/*
 * Decides which records of a sorted name list answer a search argument. A caller first runs
 * CheckArgument on the upper-cased text, then has MakeQuery turn it into a Query, which the other
 * functions only read. MarkingPass walks the table from record 1, asks Examine for a verdict on
 * each record it reaches and stops at the first one past the prefix, so its result relies on the
 * table being in character-code order.
 */
#include "search/match_rule.h"

#include <algorithm>
#include <cstddef>

#include "console/number_format.h"
#include "dos/name_rules.h"

namespace fwgt::search {
namespace {

constexpr std::string_view kTitle = "FetchwrightCompendium Filename Search";

// Sorting is by character code; both texts are cut to the same length first.
bool SortsAfter(std::string_view record, std::string_view argument, std::size_t length) {
  // The comparison treats characters as unsigned, so DOS letters above code 127 sort after the
  // ASCII ones.
  return record.substr(0, length) > argument.substr(0, length);
}

}  // namespace

Refusal CheckArgument(std::string_view argument) {
  if (argument == "." || argument == "*") return Refusal::kIllegal;
  // The longest argument is a whole file name.
  if (argument.size() > dos::kLongestName) return Refusal::kTooLong;
  if (std::count(argument.begin(), argument.end(), '*') > 1) return Refusal::kTwoWildcards;
  return Refusal::kNone;
}

Query MakeQuery(std::string_view argument, long leading_count) {
  Query q;
  q.argument = std::string(argument);
  const long length = static_cast<long>(argument.size());
  // TEL* gives 3 whatever the stored count; TELIX.ZIP under a stored 12 keeps 12 here, and the
  // clamp below cuts the compare length to its 9 characters.
  q.effective_count = argument.ends_with('*') ? length - 1 : leading_count;
  // A hand-edited count below 0 compares nothing rather than a negative length.
  q.compare_length = static_cast<int>(std::clamp(q.effective_count, 0L, length));
  const std::size_t star = argument.find('*');
  // TEL* stays at 0 and is compared as a plain prefix; T*.ZIP gives 2 and *.ZIP gives 1.
  if (star != std::string_view::npos && star + 1 < argument.size()) {
    q.wildcard_position = static_cast<int>(star) + 1;
  }
  return q;
}

std::string Title(const Query& q) {
  const std::string& a = q.argument;
  const long length = static_cast<long>(a.size());
  if (length == 1 || a.ends_with('*') || a.starts_with('.') || length <= q.effective_count ||
      q.wildcard_position != 0) {
    return std::string(kTitle) + " to match " + a;
  }
  if (q.effective_count == 1) return std::string(kTitle) + " to match " + a.substr(0, 1);
  return std::string(kTitle) + " to match 1st" + console::NumberText(q.effective_count) +
         " characters of " + a;
}

Verdict Examine(const Query& q, const Slot& record) {
  const std::string_view a = q.argument;
  const std::string_view slot = View(record);
  const std::size_t star = a.find('*');
  const auto compared = static_cast<std::size_t>(q.compare_length);

  if (star != std::string_view::npos && star > 0 && SortsAfter(slot, a, star)) {
    return Verdict::kPastThePrefix;
  }
  // An asterisk inside the compared characters has no place in the sort order: under a count of 3,
  // "4DO" sorts after "*.Z", which would end a search for *.ZIP at once.
  if ((star == std::string_view::npos || star + 1 > compared) && SortsAfter(slot, a, compared)) {
    return Verdict::kPastThePrefix;
  }

  bool qualifies;
  if (q.wildcard_position != 0) {
    const std::string_view before = a.substr(0, star);
    const std::string_view after = a.substr(star + 1);
    const std::string_view name = NameOf(record);
    // The length test keeps the two sides from sharing characters: TELI*IX.ZIP has 11, so it needs
    // a name of at least 10, and TELIX.ZIP has 9.
    qualifies = name.size() + 1 >= a.size() && slot.starts_with(before) && name.ends_with(after);
  } else {
    qualifies = slot.substr(0, compared) == a.substr(0, compared);
  }
  return qualifies ? Verdict::kQualifies : Verdict::kPassedOver;
}

std::vector<long> MarkingPass(const Query& q, const FilenameTable& table,
                              const std::function<void()>& examined) {
  std::vector<long> marked;
  for (long n = 1; n <= table.count(); ++n) {
    // Called before the verdict, so the record that ends the pass is counted too.
    if (examined) examined();
    const Verdict v = Examine(q, table[n]);
    if (v == Verdict::kPastThePrefix) break;
    if (v == Verdict::kQualifies) marked.push_back(n);
  }
  return marked;
}

bool IsExactMatch(const Query& q, const Slot& record) { return record == MakeSlot(q.argument); }

int NameOffset(long result, long match_count) {
  if (result >= 1000) return 5;
  if (result >= 100) return 4;
  return match_count >= 10 ? 3 : 2;
}

}  // namespace fwgt::search
