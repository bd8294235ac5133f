#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "run/filename_table.h"

namespace fwgt::search {

/// Why an argument is refused, in the order the checks are made; kNone lets it be searched.
enum class Refusal { kNone, kIllegal, kTooLong, kTwoWildcards };

/// Checks an upper-cased argument that is neither empty nor the narrow/broaden command.
Refusal CheckArgument(std::string_view argument);

/// One search's argument made ready for the marking pass.
struct Query {
  std::string argument;       // upper-cased
  long effective_count = 0;   // the leading-character count, or for TEL* the length before "*"
  int compare_length = 0;     // how many leading characters a plain argument compares
  int wildcard_position = 0;  // 0, or from 1 where an asterisk that is not the last stands
};

/// The query of an argument that passed CheckArgument, under the stored leading-character
/// count; a trailing asterisk changes the count for this search only.
Query MakeQuery(std::string_view argument, long leading_count);

/// The result screen's title: the product, "Filename Search" and what is matched.
std::string Title(const Query& q);

/// What the marking pass makes of one record.
enum class Verdict {
  kQualifies,
  kPassedOver,
  kPastThePrefix,  // the list is in order, so no later record can qualify
};

Verdict Examine(const Query& q, const Slot& record);

/// The records of the table that qualify, in list order. The pass ends at the first record
/// past the argument's prefix; `examined` is told of every record looked at.
std::vector<long> MarkingPass(const Query& q, const FilenameTable& table,
                              const std::function<void()>& examined = {});

/// True for the record that is the whole argument, blank-padded to its slot.
bool IsExactMatch(const Query& q, const Slot& record);

/// How far right of its start column result number `result` has its name: the numbers of a
/// listing of ten or more results take two places, and the name moves on again for the
/// three- and four-digit numbers.
int NameOffset(long result, long match_count);

}  // namespace fwgt::search
