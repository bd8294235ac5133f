#pragma once

#include <string>
#include <string_view>

#include "run/config.h"

namespace fwgt::manual {

/// What a line typed at the name prompt asks for, in the order the checks are made.
enum class TypedLineKind {
  kListing,     // a path: listed with "dir" and the line as typed
  kDirCommand,  // "DIR" in any case: the current directory, wide and paged
  kEnd,         // an empty line: typing is over
  kIllegal,
  kTooLong,
  kRestricted,
  kAccepted,
};

/// A typed line examined: what it asks for and, for a name, the name as it would be stored
/// (trailing dot removed, upper-cased); for an illegal name, why it is one.
struct TypedLine {
  TypedLineKind kind;
  std::string name;
  std::string_view why = {};
};

/// Examines a line typed at the name prompt against the restrictions.
TypedLine ExamineTypedLine(std::string_view line, const Restrictions& restrictions);

/// True when the review pauses just before listing its line-th new entry (from 1): after each
/// screenful of 20, up to the 181st; from there on the list scrolls.
bool ReviewPausesBefore(long line);

}  // namespace fwgt::manual
