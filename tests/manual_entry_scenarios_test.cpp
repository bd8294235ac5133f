// Main-menu choice 4 run whole: the entry screen, typing, the checks of a name, the review,
// and the names reaching both data files.

#include <gtest/gtest.h>

#include "manual_fixtures.h"
#include "scenario_case.h"
#include "setup_fixtures.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

const std::string kAlphaDate = "950314";

TEST(ManualEntryScenarioTest, SlotNumbersFollowTheLoadedRecords) {
  const std::vector<std::string> loaded = Numbered(245);
  const Scenario s{
      "245 records and capacity 700: prompts and review from 246",
      {{"setup.fwx", SetupOf(700, true)},
       {"ALPHA.FWX", DataFileBytes(950314, 134502, loaded)},
       {"EXTEN.FWX", DataFileBytes(950314, 134502, loaded)}},
      "4<look>new.zip<ret><look><ret><look>y<look>x7",
      {{0, 1,
        ManualTitle() + "\n\nAlphabetical list contains 245 filenames.  Current limit is 700.\n\n" +
            kHint + "\n\n" + NamePrompt(246),
        7, 46},
       {1, 7, NamePrompt(246) + " new.zip\n" + NamePrompt(247)},
       {2, 1,
        "You've just input the following filename(s):\n\n246 NEW.ZIP\n\n" + kReviewQuestion, 6,
        42},
       {3, 6,
        "or (M)ore entries, (R)elist, or (A)bort: Y\n\n"
        "Sorting 245 records on disk plus 1 new entry alphabetically..\n\n\n"
        "Reading EXTEN.FWX\n"
        "Sorting 245 records on disk plus 1 new entry by extension..\n\n\n\n"
        "Manual entry completed.  Hit any key:"}},
      {{"ALPHA.FWX", DataFileBytes(950314, 134502, Plus(loaded, {"NEW.ZIP"}))},
       {"EXTEN.FWX", DataFileBytes(950314, 134502, Plus(loaded, {"NEW.ZIP"}))}}};
  CheckScenario(s);
}

TEST(ManualEntryScenarioTest, EndingsOfTheReview) {
  const std::string alpha = DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"});
  const std::string merged = DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP"});
  const std::string setup = SetupOf(100, false);
  std::vector<Scenario> cases = {
      {"Enter at the first prompt: the main menu, no message, no change",
       {{"setup.fwx", setup}, {"ALPHA.FWX", alpha}},
       "4<ret><look>7",
       {{0, 21, kMenuPromptRow}}},
      {"abort discards the names",
       {{"setup.fwx", setup}, {"ALPHA.FWX", alpha}},
       "4b.zip<ret><ret>a<look>7",
       {{0, 21, kMenuPromptRow}}},
      {"relist shows the list again, then Y accepts",
       {{"setup.fwx", setup}, {"ALPHA.FWX", alpha}},
       "4b.zip<ret><ret>r<look>yx7",
       {{0, 1, "You've just input the following filename(s):\n\n3 B.ZIP\n\n" + kReviewQuestion}},
       {{"ALPHA.FWX", merged}}},
      {"a duplicate typed is removed by the merge with its line",
       {{"setup.fwx", setup}, {"ALPHA.FWX", alpha}},
       "4c.zip<ret>b.zip<ret><ret>y<look>x7",
       {{0, 9,
         "Sorting 2 records on disk plus 2 new entries alphabetically...\n\n" +
             DuplicateLine("C.ZIP", 1) + "\n\n\n\nManual entry completed.  Hit any key:"}},
       {{"ALPHA.FWX", merged}}},
      {"every name recorded already: nothing is written",
       {{"setup.fwx", SetupOf(100, true)},
        {"ALPHA.FWX", alpha},
        {"EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"})}},
       "4a.zip<ret><ret>y<look>x7",
       {{0, 8,
         "Sorting 2 records on disk plus 1 new entry alphabetically..\n\n" +
             DuplicateLine("A.ZIP", 0) + "\n\n\nReading EXTEN.FWX\n"
             "Sorting 2 records on disk plus 1 new entry by extension..\n\n" +
             DuplicateLine("A.ZIP", 0) + "\n\n\n\nNo new filenames were encountered.  Hit any key:"}}},
  };
  for (const char* key : {"y", "<ret>", "q", "<esc>"}) {
    cases.push_back({std::string("accepted with ") + key,
                     {{"setup.fwx", setup}, {"ALPHA.FWX", alpha}},
                     std::string("4b.zip<ret><ret>") + key + "<look>x7",
                     {{0, 12, "Manual entry completed.  Hit any key:"}},
                     {{"ALPHA.FWX", merged}}});
  }
  for (const Scenario& s : cases) CheckScenario(s);
}

}  // namespace
}  // namespace fwgt::testing
