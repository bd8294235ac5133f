#include "manual/typed_name.h"

#include "console/text.h"
#include "dos/name_rules.h"
#include "merge/restriction_filter.h"

namespace fwgt::manual {

namespace {

constexpr long kReviewPage = 20;
constexpr long kLastPauseBefore = 181;

// The drives a listing may name; any other drive letter makes the line an illegal name.
bool StartsWithListingPath(std::string_view upper) {
  if (upper.starts_with('\\')) return true;
  // No DOS name begins with "/" or "~/", so such a line is a host path to list.
  if (upper.starts_with('/') || upper == "~" || upper.starts_with("~/")) return true;
  return upper.size() >= 3 && upper[0] >= 'A' && upper[0] <= 'D' && upper.substr(1, 2) == ":\\";
}

bool IsIllegal(std::string_view line) {
  return line.starts_with('.') || line.find("..") != std::string_view::npos ||
         line.find_first_of("*\\") != std::string_view::npos || dos::BreaksField(line);
}

}  // namespace

TypedLine ExamineTypedLine(std::string_view line, const Restrictions& restrictions) {
  const std::string upper = console::UpperCase(line);
  if (StartsWithListingPath(upper)) return {TypedLineKind::kListing, {}};
  if (upper == "DIR") return {TypedLineKind::kDirCommand, {}};
  if (line.empty()) return {TypedLineKind::kEnd, {}};
  if (IsIllegal(line)) return {TypedLineKind::kIllegal, {}};
  // Counted as typed, so a trailing dot does not make room for a thirteenth character.
  if (line.size() > dos::kLongestName) return {TypedLineKind::kTooLong, {}};
  std::string name = dos::DropTrailingDot(upper);
  if (!merge::RestrictionsAccept(restrictions, name)) return {TypedLineKind::kRestricted, name};
  return {TypedLineKind::kAccepted, name};
}

bool ReviewPausesBefore(long line) {
  return line > kReviewPage && line <= kLastPauseBefore && (line - 1) % kReviewPage == 0;
}

}  // namespace fwgt::manual
