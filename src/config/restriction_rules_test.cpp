/*
 * Checks the rules for editing the restriction list without any screen. Make builds a starting
 * list, ApplyRestrictionAnswer is given one answer for one slot, and InEffect turns the result
 * back into a plain list for comparison. A second test covers PlusMode and MaximumSlot, which are
 * worked out from the same count and slots.
 */
#include "config/restriction_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fwgt::config {
namespace {

using List = std::vector<std::string>;

// Slots are numbered from 1, hence the increment before the store. The texts go in unchecked, so a
// case must supply at most ten, in upper case and with like signs.
Restrictions Make(const List& in_effect) {
  Restrictions r;
  for (const std::string& s : in_effect) r.at(++r.count) = s;
  return r;
}

// Reads no further than the count, because a deletion can leave old text above it: deleting slot 3
// of three lowers the count to 2 but leaves "-C" in slot 3.
List InEffect(const Restrictions& r) {
  List list;
  for (int i = 1; i <= r.count; ++i) list.push_back(r.at(i));
  return list;
}

// Nine entries leave the tenth slot as the empty one; ten leave no empty slot.
const List kNineMinus = {"-A", "-B", "-C", "-D", "-E", "-F", "-G", "-H", "-I"};
const List kTenMinus = {"-A", "-B", "-C", "-D", "-E", "-F", "-G", "-H", "-I", "-J"};
const List kTenPlus = {"+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J"};

TEST(RestrictionRulesTest, AnswersEditTheList) {
  constexpr auto kChanged = AnswerOutcome::kChanged;
  constexpr auto kNothing = AnswerOutcome::kNothing;
  constexpr auto kSign = AnswerOutcome::kSignMissing;
  constexpr auto kIllegal = AnswerOutcome::kIllegal;
  // The slot counts from 1 and has to lie within MaximumSlot of the starting list, as the editor
  // ensures before it applies an answer.
  struct Case {
    List start;
    int slot;
    const char* answer;
    List result;
    AnswerOutcome outcome;
  } cases[] = {
      // Adding to the empty list, in upper case.
      {{}, 1, "-QWK", {"-QWK"}, kChanged},
      {{}, 1, "+zip", {"+ZIP"}, kChanged},
      {{"-A", "-B"}, 3, "-c", {"-A", "-B", "-C"}, kChanged},
      {{"+A"}, 2, "+B", {"+A", "+B"}, kChanged},
      {{"-A"}, 1, "-Q", {"-Q"}, kChanged},
      // Refused answers change nothing; the sign is tested before the form.
      {{}, 1, "QWK", {}, kSign},
      {{"-A"}, 1, "QWKXYZ", {"-A"}, kSign},
      {{}, 1, "-QWKX", {}, kIllegal},
      {{}, 1, "-Q.K", {}, kIllegal},
      {{}, 1, "-Q K", {}, kIllegal},
      {{}, 1, "-Q\\K", {}, kIllegal},
      {{}, 1, "-Q*K", {}, kIllegal},
      {{}, 1, "-Q,K", {}, kIllegal},  // typed in quotes; setup.fwx would split it
      {{}, 1, "-", {}, kIllegal},
      {{"+A"}, 1, "+ZI ", {"+A"}, kIllegal},
      // Plus and minus modes.
      {{"-QWK", "-REP"}, 1, "+ZIP", {"+ZIP"}, kChanged},
      {{"-QWK", "-REP"}, 3, "+ZIP", {"+ZIP"}, kChanged},
      {{"+ZIP", "+ARC"}, 3, "-QWK", {"+ZIP", "+ARC"}, kNothing},
      {{"+ZIP", "+ARC"}, 1, "-QWK", {"+ZIP", "+ARC"}, kNothing},
      {{"+ZIP"}, 1, "-QWK", {"-QWK"}, kChanged},
      {{"+ZIP"}, 2, "-QWK", {"+ZIP"}, kNothing},
      // The tenth slot.
      {kNineMinus, 10, "-J", kTenMinus, kChanged},
      {kTenMinus, 10, "-x", {"-A", "-B", "-C", "-D", "-E", "-F", "-G", "-H", "-I", "-X"}, kChanged},
      {kTenPlus, 10, "+X", {"+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+X"}, kChanged},
      // Deleting, by the first rule that fits.
      {kTenMinus, 10, "", kNineMinus, kChanged},
      {kNineMinus, 10, "", kNineMinus, kChanged},
      {{"-A", "-B", "-C"}, 4, "", {"-A", "-B", "-C"}, kNothing},
      {{"-A", "-B", "-C"}, 3, "", {"-A", "-B"}, kChanged},
      {{"-A", "-B", "-C"}, 2, "", {"-A", "-C"}, kChanged},
      {{"+A"}, 1, "", {}, kChanged},
  };
  for (const Case& c : cases) {
    Restrictions list = Make(c.start);
    const AnswerOutcome outcome = ApplyRestrictionAnswer(list, c.slot, c.answer);
    EXPECT_EQ(c.result, InEffect(list)) << c.slot << " '" << c.answer << "'";
    // The outcome is checked as well, since the list alone cannot show it: an empty answer for
    // slot 10 of nine entries leaves the list alike but reports a change, while one for slot 4 of
    // three entries reports nothing.
    EXPECT_EQ(c.outcome, outcome) << c.slot << " '" << c.answer << "'";
  }
}

TEST(RestrictionRulesTest, ModeAndMaximumSlotFollowTheList) {
  EXPECT_FALSE(PlusMode(Make({})));
  EXPECT_TRUE(PlusMode(Make({"+ZIP"})));
  EXPECT_FALSE(PlusMode(Make({"-QWK"})));
  // A plus text above the count is not in effect.
  Restrictions dropped = Make({"+ZIP"});
  // Slot 1 keeps its "+ZIP" text, the same state that deleting the only restriction leaves behind.
  dropped.count = 0;
  EXPECT_FALSE(PlusMode(dropped));
  EXPECT_EQ(1, MaximumSlot(Make({})));
  // Nine entries give 9 + 1 = 10; ten would give 11 and are held at 10.
  EXPECT_EQ(10, MaximumSlot(Make(kNineMinus)));
  EXPECT_EQ(10, MaximumSlot(Make(kTenMinus)));
}

}  // namespace
}  // namespace fwgt::config
