/*
 * Checks RestrictionsAccept against small restriction lists built by Make, covering both signs,
 * names without an extension, names with several dots, and a count smaller than the filled slots.
 */
#include "merge/restriction_filter.h"

#include <gtest/gtest.h>

#include <vector>

namespace fwgt::merge {
namespace {

// The slots array is filled from index 0, while at() numbers the same restrictions from 1.
Restrictions Make(std::vector<std::string> list) {
  Restrictions r;
  for (std::size_t i = 0; i < list.size(); ++i) r.slots[i] = list[i];
  r.count = static_cast<int>(list.size());
  return r;
}

// Two rows rest on exact text. "A.TAR.GZ" has the extension "TAR.GZ", so "-GZ" does not stop it;
// "FILE." has an empty extension, which equals what is left of "+" without its sign, so it is
// accepted.
TEST(RestrictionFilterTest, SignOfTheFirstRestrictionDecides) {
  struct Case {
    std::vector<std::string> restrictions;
    const char* name;
    bool accepted;
  } cases[] = {
      {{}, "MAIL.QWK", true},
      {{}, "README", true},
      {{"-QWK", "-REP"}, "MAIL.QWK", false},
      {{"-QWK", "-REP"}, "MAIL.REP", false},
      {{"-QWK", "-REP"}, "FILE.ZIP", true},
      {{"-QWK", "-REP"}, "README", true},
      {{"+ZIP", "+ARC"}, "FILE.ZIP", true},
      {{"+ZIP", "+ARC"}, "OLD.ARC", true},
      {{"+ZIP", "+ARC"}, "README", false},
      {{"+ZIP", "+ARC"}, "MAIL.QWK", false},
      // The extension runs from the first dot to the end.
      {{"-TAR"}, "A.TAR.GZ", true},
      {{"-GZ"}, "A.TAR.GZ", true},
      {{"-TAR.GZ"}, "A.TAR.GZ", false},
      {{"+"}, "FILE.", true},
      // Comparisons keep case: names are upper case by now.
      {{"-qwk"}, "MAIL.QWK", true},
      {{"+zip"}, "FILE.ZIP", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.accepted, RestrictionsAccept(Make(c.restrictions), c.name))
        << c.name << " with " << (c.restrictions.empty() ? "none" : c.restrictions[0]);
  }
}

TEST(RestrictionFilterTest, OnlyRestrictionsUpToTheCountApply) {
  Restrictions r = Make({"-QWK", "-REP"});
  // "-REP" stays in its slot but lies beyond the count, so only "-QWK" is compared.
  r.count = 1;
  EXPECT_TRUE(RestrictionsAccept(r, "MAIL.REP"));
  EXPECT_FALSE(RestrictionsAccept(r, "MAIL.QWK"));
}

}  // namespace
}  // namespace fwgt::merge
