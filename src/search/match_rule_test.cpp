/*
 * Checks the search rules against a small sorted list of names, without a console or a data file.
 * TableOf builds a table from plain names, and Qualifying runs the marking pass and turns the
 * record numbers back into names. The tests cover the qualifying names with their titles, where
 * the pass stops, the order of the argument checks, the exact match and the column offsets. Most
 * run a table of cases in a loop and put the case's input into the failure message.
 */
#include "search/match_rule.h"

#include <gtest/gtest.h>

namespace fwgt::search {
namespace {

// Records are numbered from 1 and keep the order given, which lets a test build an unsorted table.
// The count has to be set because the marking pass runs up to it.
FilenameTable TableOf(const std::vector<std::string>& names) {
  FilenameTable table;
  table.Create(static_cast<long>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) table.Store(static_cast<long>(i) + 1, names[i]);
  table.set_count(static_cast<long>(names.size()));
  return table;
}

std::vector<std::string> Qualifying(const Query& q, const FilenameTable& table) {
  std::vector<std::string> names;
  for (long n : MarkingPass(q, table)) names.emplace_back(NameOf(table[n]));
  return names;
}

// Must stay in character-code order, or the pass would stop too early. Digits come before letters,
// and TELIX.ZIP comes before TELIX318.ZIP because the dot has a lower code than 3.
const std::vector<std::string> kList = {
    "4DOS50.ZIP",   "ARJ241.EXE",   "README",   "TE.ZIP",  "TELEMATE.ZIP", "TELIX.ZIP",
    "TELIX318.ZIP", "TELIXDOC.ARC", "TEMP.ZIP", "TLX.ZIP", "WOLF3D14.ZIP", "ZIP.ZIP",
};

// Each case pairs a stored leading-character count with an argument. For .ZIP under 3 the very
// first record ends the pass, as "4DO" sorts after ".ZI"; for NOSUCH it is TE.ZIP, the fourth.
TEST(MatchRuleTest, QualifyingNamesAndTitle) {
  struct Case {
    long count;
    const char* argument;
    std::vector<std::string> names;
    const char* title_end;  // after "FetchwrightCompendium Filename Search"
  } cases[] = {
      {3,
       "TELIX.ZIP",
       {"TELEMATE.ZIP", "TELIX.ZIP", "TELIX318.ZIP", "TELIXDOC.ARC"},
       " to match 1st 3 characters of TELIX.ZIP"},
      // The compare length is the argument's 9 characters, not 12.
      {12, "TELIX.ZIP", {"TELIX.ZIP"}, " to match TELIX.ZIP"},
      {5,
       "TELIX.ZIP",
       {"TELIX.ZIP", "TELIX318.ZIP", "TELIXDOC.ARC"},
       " to match 1st 5 characters of TELIX.ZIP"},
      {1,
       "TELIX.ZIP",
       {"TE.ZIP", "TELEMATE.ZIP", "TELIX.ZIP", "TELIX318.ZIP", "TELIXDOC.ARC", "TEMP.ZIP",
        "TLX.ZIP"},
       " to match T"},
      {3,
       "TE",
       {"TE.ZIP", "TELEMATE.ZIP", "TELIX.ZIP", "TELIX318.ZIP", "TELIXDOC.ARC", "TEMP.ZIP"},
       " to match TE"},
      // A trailing asterisk compares what stands before it, whatever the stored count.
      {5, "TEL*", {"TELEMATE.ZIP", "TELIX.ZIP", "TELIX318.ZIP", "TELIXDOC.ARC"}, " to match TEL*"},
      {12, "TELIX*", {"TELIX.ZIP", "TELIX318.ZIP", "TELIXDOC.ARC"}, " to match TELIX*"},
      {3,
       "*.ZIP",
       {"4DOS50.ZIP", "TE.ZIP", "TELEMATE.ZIP", "TELIX.ZIP", "TELIX318.ZIP", "TEMP.ZIP", "TLX.ZIP",
        "WOLF3D14.ZIP", "ZIP.ZIP"},
       " to match *.ZIP"},
      {3,
       "T*.ZIP",
       {"TE.ZIP", "TELEMATE.ZIP", "TELIX.ZIP", "TELIX318.ZIP", "TEMP.ZIP", "TLX.ZIP"},
       " to match T*.ZIP"},
      {12, "T*.ARC", {"TELIXDOC.ARC"}, " to match T*.ARC"},
      // Both sides of the asterisk may meet but not overlap in the name.
      {3, "TEL*IX.ZIP", {"TELIX.ZIP"}, " to match TEL*IX.ZIP"},
      {3, "TELI*IX.ZIP", {}, " to match TELI*IX.ZIP"},
      {3, ".ZIP", {}, " to match .ZIP"},
      {3, "NOSUCH", {}, " to match 1st 3 characters of NOSUCH"},
  };
  const FilenameTable table = TableOf(kList);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " " + c.argument);
    const Query q = MakeQuery(c.argument, c.count);
    EXPECT_EQ(c.names, Qualifying(q, table));
    EXPECT_EQ(std::string("FetchwrightCompendium Filename Search") + c.title_end, Title(q));
  }
}

// The expected numbers include the record that ends the pass. For TELIX.ZIP under a count of 3,
// records 1 to 8 do not sort after "TEL", and "TEM" of the ninth does. For T*.ZIP only the "T"
// before the asterisk is ordered, so the pass goes on to the "W" of record 11.
TEST(MatchRuleTest, ThePassEndsAtTheFirstRecordPastThePrefix) {
  const FilenameTable table = TableOf(kList);
  struct Case {
    const char* argument;
    long examined;
  } cases[] = {
      {"TELIX.ZIP", 9},  // up to TEMP.ZIP
      {"T*.ZIP", 11},    // up to WOLF3D14.ZIP
      {"*.ZIP", 12},     // every record
      {"ARJ", 3},        // README ends it
  };
  for (const Case& c : cases) {
    long examined = 0;
    // Only the callback's count matters here, so the marked records are dropped.
    MarkingPass(MakeQuery(c.argument, 3), table, [&] { ++examined; });
    EXPECT_EQ(c.examined, examined) << c.argument;
  }
  // So a list out of order hides what follows a record past the prefix.
  const FilenameTable unordered = TableOf({"TELIX.ZIP", "WOLF3D14.ZIP", "TELIX318.ZIP"});
  // "WOL" sorts after "TEL", so the pass ends at record 2 and never reaches TELIX318.ZIP.
  EXPECT_EQ(std::vector<std::string>{"TELIX.ZIP"}, Qualifying(MakeQuery("TELIX", 3), unordered));
  // With nothing before the asterisk there is no prefix to pass, so the order does not matter. The
  // extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ((std::vector<std::string>{"TELIX.ZIP", "WOLF3D14.ZIP", "TELIX318.ZIP"}),
            Qualifying(MakeQuery("*.ZIP", 3), unordered));
}

// Some arguments break two rules, and the case fixes which refusal wins: the long run of asterisks
// is too long before it has too many wildcards. ABCDEFGH.ZIP, with 12 characters, is the longest
// one accepted.
TEST(MatchRuleTest, ArgumentsAreCheckedInOrder) {
  struct Case {
    const char* argument;
    Refusal refusal;
  } cases[] = {
      {".", Refusal::kIllegal},
      {"*", Refusal::kIllegal},
      {"ABCDEFGHI.ZIP", Refusal::kTooLong},
      {"*************", Refusal::kTooLong},
      {"**", Refusal::kTwoWildcards},
      {"A*B*", Refusal::kTwoWildcards},
      {"ABCDEFGH.ZIP", Refusal::kNone},
      {"..", Refusal::kNone},
      {"*.ZIP", Refusal::kNone},
      {"TEL*", Refusal::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(c.refusal, CheckArgument(c.argument)) << c.argument;
}

// TELIX318.ZIP would qualify under a count of 3, yet it is not the argument itself. In the last
// check the asterisk counts as an ordinary character, so TEL* is not the record TEL.
TEST(MatchRuleTest, OnlyTheWholeArgumentIsAnExactMatch) {
  const Query q = MakeQuery("TELIX.ZIP", 3);
  EXPECT_TRUE(IsExactMatch(q, MakeSlot("TELIX.ZIP")));
  EXPECT_FALSE(IsExactMatch(q, MakeSlot("TELIX.ZIP1")));
  EXPECT_FALSE(IsExactMatch(q, MakeSlot("TELIX318.ZIP")));
  EXPECT_FALSE(IsExactMatch(MakeQuery("TEL*", 3), MakeSlot("TEL")));
}

// The cases stand on both sides of each step in the offset. Result 1 of 10 already gets 3, so that
// it lines up with result 10.
TEST(MatchRuleTest, NamesMoveRightForLongerResultNumbers) {
  struct Case {
    long result;
    long match_count;
    int offset;
  } cases[] = {
      {9, 9, 2}, {1, 10, 3}, {99, 150, 3}, {100, 150, 4}, {999, 1500, 4}, {1000, 1500, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.offset, NameOffset(c.result, c.match_count)) << c.result << " of " << c.match_count;
  }
}

}  // namespace
}  // namespace fwgt::search
