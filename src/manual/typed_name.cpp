#include "manual/typed_name.h"

#include "console/console.h"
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

// Why the line cannot be a file name, in the user's terms; empty when it can be one. A path
// comes first: a line such as ../dl is a directory, not a name with dots.
std::string_view IllegalBecause(std::string_view line) {
  if (line.find_first_of("/\\") != std::string_view::npos) {
    return "A name holds no \"/\" or \"\\\": a directory listing begins with \\, / or c:\\.";
  }
  if (line.starts_with('.')) return "A name cannot begin with a dot.";
  if (line.find("..") != std::string_view::npos) return "A name cannot hold two dots in a row.";
  if (line.find('*') != std::string_view::npos) return "A name cannot hold \"*\".";
  if (dos::BreaksField(line)) {
    return "A name cannot hold a comma, nor begin with a quote.";
  }
  return {};
}

}  // namespace

TypedLine ExamineTypedLine(std::string_view line, const Restrictions& restrictions) {
  // Refused before anything else is made of the line: a letter no DOS name can hold would be
  // lost from a name, and from a path to list.
  if (line.find(console::kNoDosLetter) != std::string_view::npos) {
    return {TypedLineKind::kIllegal, {}, "A name cannot hold a letter DOS does not have."};
  }
  const std::string upper = console::UpperCase(line);
  if (StartsWithListingPath(upper)) return {TypedLineKind::kListing, {}};
  if (upper == "DIR") return {TypedLineKind::kDirCommand, {}};
  if (line.empty()) return {TypedLineKind::kEnd, {}};
  if (const std::string_view why = IllegalBecause(line); !why.empty()) {
    return {TypedLineKind::kIllegal, {}, why};
  }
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
