// Main-menu choice 5 run whole: the search screen and its refusals, the narrow/broaden
// question and setup.fwx, the result pages with their name columns and prompts, and the way
// back. Every scenario also checks that no file but setup.fwx ever changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "four_column_rows.h"
#include "scenario_case.h"

namespace fwgt::testing {
namespace {

// Fields not set here keep the harness's defaults. The narrowing scenarios also use these bytes as
// the expected file, so a run that changed any other field of setup.fwx would fail them.
std::string SetupWith(long leading, long format = 0) {
  Setup s;
  s.leading = leading;
  s.display_format = format;
  return s.Bytes();
}

// The names go in as given, so callers pass them already in alphabetical order. The date and time
// stamp is the same for all lists.
std::string Alpha(const std::vector<std::string>& names) {
  return DataFileBytes(950314, 134502, names);
}

// TEL0001.ZIP, TEL0002.ZIP ... and the names after them.
std::vector<std::string> TelNames(int count, std::vector<std::string> after = {}) {
  // Four digits keep the names in alphabetical order as the numbers grow: 7 gives TEL0007.ZIP and
  // 1001 gives TEL1001.ZIP. The min keeps the unsigned subtraction from wrapping if a number ever
  // has more than four digits.
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) {
    std::string digits = std::to_string(i);
    names.push_back("TEL" + std::string(4 - std::min<std::size_t>(4, digits.size()), '0') + digits +
                    ".ZIP");
  }
  // Names in `after` must sort behind every TEL name, as TEMP.ZIP does, for the list to stay in
  // order.
  names.insert(names.end(), after.begin(), after.end());
  return names;
}

// In alphabetical order. Four names share TEL, and TEMP.ZIP shares only TE, so it shows whether a
// count of 3 really compares the third character. Result numbers in the scenarios depend on this
// list.
const std::vector<std::string> kRelatives = {
    "4DOS50.ZIP",   "ARJ241.EXE",   "README",   "TELEMATE.ZIP", "TELIX.ZIP",
    "TELIX318.ZIP", "TELIXDOC.ARC", "TEMP.ZIP", "WOLF3D14.ZIP",
};

// 57 characters long, so after one blank the typing starts in column 59, the cursor column the
// first scenario expects.
const std::string kPrompt = "Input argument to search for, or (N)arrow/Broaden search:";
const std::string kEndOfList = "End of list.  (M)ain Menu, or any other key for another search:";
const std::string kMenuRow = "                                 Enter choice:";

// Rows 1 to 10 of the search screen under a leading-character count.
std::string SearchScreen(const std::string& count_line) {
  // The line breaks set the rows: the title is row 1, the text starts on row 4, `count_line` falls
  // on row 7 and the prompt on row 10. Other scenarios check rows 7 and 10 by number, so a line
  // added here moves them too.
  return std::string(21, ' ') + "FetchwrightCompendium Filename Search\n\n\n" +
         "You may search using a whole filename or a partial filename.\n"
         "Enter a filename argument, and the entire argument will be\n"
         "searched for, as well as all other records which match the\n" +
         count_line + "  Or you may use the asterisk\n" +
         "for a wildcard.  Hit <Enter> alone to exit.\n\n" + kPrompt;
}

// Row 1 of a result page.
std::string TitleRow(const std::string& matched) {
  // Holds only for titles short enough to keep their leading blank; the 79-character title further
  // down is spelled out without it.
  return " FetchwrightCompendium Filename Search" + matched;
}

// Row 24 at a page prompt: the prompt and the count ending in column 80.
std::string PagePromptRow(long count) {
  // The prompt takes 46 columns with its closing blank. For 81, " 81 records qualify." takes 20,
  // which leaves 14 blanks between them to reach column 80.
  const std::string prompt = "(S)earch Menu, (M)ain Menu, or any other key: ";
  const std::string number = std::to_string(count);
  const std::string qualify = " " + number + " records qualify.";
  return prompt + std::string(80 - prompt.size() - qualify.size(), ' ') + qualify;
}

// The wording changes with the count: 1 gives "first character" with no number, 3 gives "first 3
// characters".
TEST(SearchTest, SearchScreenStatesTheCount) {
  const std::vector<Scenario> scenarios = {
      {"count 3",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5",
       {{kLastWait, 1, SearchScreen("argument's first 3 characters."), 10, 59}}},
      {"count 1",
       {{"setup.fwx", SetupWith(1)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5",
       {{kLastWait, 1, SearchScreen("argument's first character.")}}},
      {"Enter alone goes back to the main menu",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5<ret>",
       {{kLastWait, 21, kMenuRow}}},
  };
  for (const Scenario& s : scenarios) CheckScenario(s);
}

TEST(SearchTest, RefusedArgumentsReturnToTheSearchScreen) {
  // `row` is where the expected text starts. The wildcard refusal stands on row 16, while the
  // others leave row 11 empty and stand on row 12. "**" gets the wildcard message although "*"
  // alone is illegal, and TELIX318.ZIP1 is 13 characters, one more than a full 8.3 name.
  struct Case {
    const char* argument;
    int row;
    std::string rows;
  } cases[] = {
      {"A*B*", 16, "Only one wildcard allowed per argument, please.\n\nHit any key:"},
      {"**", 16, "Only one wildcard allowed per argument, please.\n\nHit any key:"},
      {"*", 11, "\nArgument is illegal.  Hit any key"},
      {".", 11, "\nArgument is illegal.  Hit any key"},
      {"TELIX318.ZIP1", 11, "\nArgument is too long.  Hit any key"},
  };
  for (const Case& c : cases) {
    // The refused argument stays beside the prompt while the message waits for its key. The x only
    // dismisses the message: at the last wait the prompt stands alone, with neither the argument
    // nor the x after it.
    CheckScenario({c.argument,
                   {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
                   std::string("5") + c.argument + "<ret><look>x",
                   {{0, 10, kPrompt + " " + c.argument},
                    {0, c.row, c.rows},
                    {kLastWait, 10, kPrompt + "\n\n"}}});
  }
  // A letter DOS has not (日本.zip typed) is refused as --search refuses it, not dropped to
  // search for .ZIP: the reason stands in the free rows.
  CheckScenario({"a letter DOS has not",
                 {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
                 "5<nodos><nodos>.zip<ret><look>x",
                 {{0, 11,
                   "\nArgument is illegal.  Hit any key\n\n"
                   "It holds a character no DOS name can hold."},
                  {kLastWait, 10, kPrompt + "\n\n\n\n"}}});
}

TEST(SearchTest, NarrowOrBroadenAsksUntilTheCountIsValidAndStoresIt) {
  const std::string question =
      "How many leading characters must match for a record to be displayed? ";
  // Each refusal adds four rows: the first question is on row 12 with its range on 14, the second
  // on 16 and 18, and the third on row 20. That last one has no answer yet, so its closing blank
  // is cut off to match the screen text. The answer 4.7 is taken as 4, both on the screen and in
  // setup.fwx.
  const std::string range = "The maximum is 12 and the minimum is 1.";
  CheckScenario({"0, 13, then 4.7",
                 {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
                 "5n<ret>0<ret>13<ret><look>4.7<ret><look>",
                 {{0, 10,
                   kPrompt + " n\n\n" + question + "0\n\n" + range + "\n\n" + question + "13\n\n" +
                       range + "\n\n" + question.substr(0, question.size() - 1)},
                  {1, 7, "argument's first 4 characters.  Or you may use the asterisk"}},
                 {{"setup.fwx", SetupWith(4)}}});
  // Enter alone is 0, and a count of 1 is the smallest.
  CheckScenario(
      {"Enter alone, then 1",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5N<ret><ret><look>1<ret><look>",
       {{0, 14, range}, {1, 7, "argument's first character.  Or you may use the asterisk"}},
       {{"setup.fwx", SetupWith(1)}}});
}

TEST(SearchTest, ResultsWithTheExactMatchInReverseVideo) {
  // With a count of 3, TELIX.ZIP brings up every name starting with TEL. TEL* does the same under
  // a stored count of 5, which shows that the asterisk sets the length for that one search: five
  // characters of TELIX would have left TELEMATE.ZIP out.
  const std::vector<Scenario> scenarios = {
      {"count 3, typed in lower case",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5telix.zip<ret><look>",
       {{0, 1,
         TitleRow(" to match 1st 3 characters of TELIX.ZIP") +
             "\n\n1 TELEMATE.ZIP\n2 TELIX.ZIP\n3 TELIX318.ZIP\n4 TELIXDOC.ARC\n"},
        {0, 24, kEndOfList}}},
      {"the 12-column form, but not for the exact match",
       {{"setup.fwx", SetupWith(3, 1)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5TELIX.ZIP<ret><look>",
       {{0, 3, "1 TELEMATE ZIP\n2 TELIX.ZIP\n3 TELIX318 ZIP\n4 TELIXDOC ARC"}}},
      {"a trailing asterisk leaves the stored count as it was",
       {{"setup.fwx", SetupWith(5)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5TEL*<ret><look> <look>",
       {{0, 1,
         TitleRow(" to match TEL*") +
             "\n\n1 TELEMATE.ZIP\n2 TELIX.ZIP\n3 TELIX318.ZIP\n4 TELIXDOC.ARC\n"},
        {1, 7, "argument's first 5 characters.  Or you may use the asterisk"}}},
      {"none qualify",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5.ZIP<ret><look>",
       {{0, 1,
         TitleRow(" to match .ZIP") + "\n\n\n\n\n\n\n" +
             "ALPHA.FWX contains no records which meet the search criterion."},
        {0, 24, kEndOfList}}},
      {"M at the end of the list",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(kRelatives)}},
       "5TELIX<ret>m",
       {{kLastWait, 21, kMenuRow}}},
  };
  for (const Scenario& s : scenarios) CheckScenario(s);

  // Colours are checked on the screens directly, as the scenarios above compare text. RowColors
  // gives one letter for each of the 80 columns.
  TempDir dir;
  dir.Write("setup.fwx", SetupWith(3));
  dir.Write("ALPHA.FWX", Alpha(kRelatives));
  for (long format : {0, 1}) {
    dir.Write("setup.fwx", SetupWith(3, format));
    const RunResult r = RunProgramIn(dir.path(), "5TELIX.ZIP<ret>");
    const console::Screen& s = r.waits.back();
    // The title is 76 characters, and its bar of 78 includes a blank on each side. On row 4 the
    // two columns of "2 " stay plain and only the 9 characters of TELIX.ZIP are reversed, in
    // either display format; row 3, a mere relative, has no colour at all.
    EXPECT_EQ(std::string(78, 'g') + "..", s.RowColors(1)) << format;
    EXPECT_EQ(std::string(80, '.'), s.RowColors(3)) << format;
    EXPECT_EQ(".." + std::string(9, 'w') + std::string(69, '.'), s.RowColors(4)) << format;
  }
  // A title of 79 characters has no blanks around it.
  dir.Write("setup.fwx", SetupWith(9));
  // ABCDEFGH.ZIP is not in the list and need not be: a full 8.3 name with a one-digit count is
  // what makes the title 79 characters long.
  const RunResult r = RunProgramIn(dir.path(), "5ABCDEFGH.ZIP<ret>");
  const console::Screen& s = r.waits.back();
  EXPECT_EQ("FetchwrightCompendium Filename Search to match 1st 9 characters of ABCDEFGH.ZIP ",
            s.RowText(1));
  EXPECT_EQ(std::string(79, 'g') + ".", s.RowColors(1));
}

TEST(SearchTest, NameColumnsAndPages) {
  // TELX is no name in the lists, so each result comes from the first three characters alone and
  // none is an exact match. A page holds 80 results in four columns of 20, on rows 3 to 22, with
  // the prompt on row 24. For 1001 results, twelve blanks pass twelve full pages (960 results),
  // and the thirteenth starts at 961.
  const std::string tel = TitleRow(" to match 1st 3 characters of TELX");
  const std::vector<Scenario> scenarios = {
      {"9 results: names two columns right",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(9, {"TEMP.ZIP"}))}},
       "5TELX<ret>",
       {{kLastWait, 10, "8 TEL0008.ZIP\n9 TEL0009.ZIP\n"}}},
      {"10 results: three columns right from the first",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(10))}},
       "5TELX<ret>",
       {{kLastWait, 3, "1  TEL0001.ZIP"}, {kLastWait, 11, "9  TEL0009.ZIP\n10 TEL0010.ZIP\n"}}},
      {"exactly 80: one page and the end of the list",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(80))}},
       "5TELX<ret>",
       {{kLastWait, 22,
         Columns({"20 TEL0020.ZIP", "40 TEL0040.ZIP", "60 TEL0060.ZIP", "80 TEL0080.ZIP"}) +
             "\n\n" + kEndOfList}}},
      {"81: the count and the page prompt, then one result",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(81))}},
       "5TELX<ret><look>x",
       {{0, 22,
         Columns({"20 TEL0020.ZIP", "40 TEL0040.ZIP", "60 TEL0060.ZIP", "80 TEL0080.ZIP"}) +
             "\n\n" + PagePromptRow(81)},
        {kLastWait, 1, tel + "\n\n81 TEL0081.ZIP\n"},
        {kLastWait, 24, kEndOfList}}},
      {"results 100 and above four columns right",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(101))}},
       "5TELX<ret> ",
       {{kLastWait, 3, Columns({"81 TEL0081.ZIP", "101 TEL0101.ZIP"})},
        {kLastWait, 22, "100 TEL0100.ZIP"}}},
      {"results 1000 and above five columns right",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(1001))}},
       "5TELX<ret>" + std::string(12, ' '),
       {{kLastWait, 3, Columns({"961 TEL0961.ZIP", "981 TEL0981.ZIP", "1001 TEL1001.ZIP"})},
        {kLastWait, 22, Columns({"980 TEL0980.ZIP", "1000 TEL1000.ZIP"})}}},
      {"M at a page prompt",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(81))}},
       "5TELX<ret>M",
       {{kLastWait, 21, kMenuRow}}},
      // Had the unshown results kept their marks, TEL0081.ZIP would turn up again.
      {"S, then a new search carries no marks",
       {{"setup.fwx", SetupWith(3)}, {"ALPHA.FWX", Alpha(TelNames(81, {"TEMP.ZIP"}))}},
       "5TELX<ret>s<look>TEMP.ZIP<ret>",
       {{0, 10, kPrompt},
        {kLastWait, 1, TitleRow(" to match 1st 3 characters of TEMP.ZIP") + "\n\n1 TEMP.ZIP\n\n"}}},
  };
  for (const Scenario& s : scenarios) CheckScenario(s);
}

}  // namespace
}  // namespace fwgt::testing
