// Manual entry's review run whole: correcting and deleting entries, starting again when none
// are left, and the review's pages.

#include <gtest/gtest.h>

#include "manual_fixtures.h"
#include "scenario_case.h"
#include "setup_fixtures.h"

namespace fwgt::testing {
namespace {

// The two names on disk make the first name typed record 3, where the numbering below starts.
// B.ZIP belongs before C.ZIP and D.ZIP after it, so the expected bytes show a merge and not a
// plain append.
const std::string kAlpha = DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"});
const std::string kSetup = SetupOf(100, false);

// Looks count from 0 and rows from 1: {2, 14, ..., 17, 3} checks the third <look> from row 14
// down, with the cursor at row 17, column 3, on the D of "4 D.ZIP". In the keys, 4 opens manual
// entry, Enter at an empty prompt ends the typing, n turns the entries down and y accepts them.
TEST(ManualReviewScenarioTest, CorrectingAndDeleting) {
  // The range runs from the first new record to the last: two names loaded and three typed give
  // 3-5. So 9 lies past it and 3.5 is no whole number; both stay on the screen with the question
  // repeated below.
  const std::string fix = "Fix which entry? (3-5, or <Enter> for no change)";
  const Scenario cases[] = {
      {"a number out of range or with a fraction is asked again; the correction is typed over "
       "the name and stored upper-cased, untested but for its length; Enter deletes",
       {{"setup.fwx", kSetup}, {"ALPHA.FWX", kAlpha}},
       "4b.zip<ret>d.zip<ret>e.zip<ret><ret>n<look>9<ret>3.5<ret><look>4<ret><look>x*y<ret>"
       "<look>n5<ret><ret><look>yx7",
       {{0, 8, "or (M)ore entries, (R)elist, or (A)bort: N\n\n" + fix},
        {1, 10, fix + " 9\n\n" + fix + " 3.5\n\n" + fix},
        {2, 14, fix + " 4\n\nEnter new data for record #4, or hit <Enter> to delete it.\n4 D.ZIP",
         17, 3},
        {3, 1,
         "You've just input the following filename(s):\n\n3 B.ZIP\n4 X*Y\n5 E.ZIP\n\n" +
             kReviewQuestion},
        {4, 1,
         "You've just input the following filename(s):\n\n3 B.ZIP\n4 X*Y\n\n" + kReviewQuestion}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP", "X*Y"})}}},
      {"Enter at the question changes nothing; one entry is corrected without a question",
       {{"setup.fwx", kSetup}, {"ALPHA.FWX", kAlpha}},
       "4b.zip<ret>d.zip<ret><ret>n<ret><look>a4b.zip<ret><ret>n<look>b.arc<ret>yx7",
       {{0, 3, "3 B.ZIP\n4 D.ZIP"},
        {1, 6,
         "or (M)ore entries, (R)elist, or (A)bort: N\n\n"
         "Enter new data for record #3, or hit <Enter> to delete it.\n3 B.ZIP"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "B.ARC", "C.ZIP"})}}},
      {"a correction too long is refused, and the same record asked for again",
       {{"setup.fwx", kSetup}, {"ALPHA.FWX", kAlpha}},
       "4b.zip<ret><ret>n1234567890123<ret><look><ret><look>ok.<ret>yx7",
       {{0, 9, "3 1234567890123\nERROR: Filename has too many characters.  Hit <Enter>"},
        {1, 10,
         "ERROR: Filename has too many characters.  Hit <Enter>\n\n\n"
         "Enter new data for record #3, or hit <Enter> to delete it.\n3 B.ZIP"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "OK."})}}},
      {"a correction with a letter DOS has not is refused, and the record asked for again",
       {{"setup.fwx", kSetup}, {"ALPHA.FWX", kAlpha}},
       "4b.zip<ret><ret>n<nodos>x.zip<ret><look><ret><look>ok<ret>yx7",
       {{0, 10, "ERROR: That name holds a letter DOS does not have.  Hit <Enter>"},
        {1, 10,
         "ERROR: That name holds a letter DOS does not have.  Hit <Enter>\n\n\n"
         "Enter new data for record #3, or hit <Enter> to delete it.\n3 B.ZIP"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "OK"})}}},
      {"deleting the only entry: no data; M starts again with the list as loaded",
       {{"setup.fwx", kSetup}, {"ALPHA.FWX", kAlpha}},
       "4b.zip<ret><ret>n<ret><look>m<look>d.zip<ret><ret>yx7",
       {{0, 6,
         "or (M)ore entries, (R)elist, or (A)bort: N\n\n"
         "Enter new data for record #3, or hit <Enter> to delete it.\n3 B.ZIP\n\n"
         "You've input a net total of no data.\n\n"
         "(M)ore manual entry, or any other key for Main Menu:"},
        {1, 1,
         ManualTitle() + "\n\nAlphabetical list contains 2 filenames.  Current limit is 100.\n\n" +
             kHint + "\n\n" + NamePrompt(3)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "D.ZIP"})}}},
      {"deleting the only entry, then any other key: the main menu, no change",
       {{"setup.fwx", kSetup}, {"ALPHA.FWX", kAlpha}},
       "4b.zip<ret><ret>n<ret>q<look>7",
       {{0, 21, kMenuPromptRow}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// With no names loaded the records count from 1. The first page ends in a pause after record 20,
// so an Enter has to come between the two looks; the Y/n question stands only under records 21 to
// 25.
TEST(ManualReviewScenarioTest, TwentyFiveNamesPauseAfterTwenty) {
  std::string keys = "4";
  std::string first_page = "You've just input the following filename(s):\n\n";
  std::string second_page = "You've just input the following filenames: (cont.)\n\n";
  std::vector<std::string> names;
  for (int i = 1; i <= 25; ++i) {
    // Counting from 101 keeps the names equally long, so alphabetical order is the order typed and
    // names can serve as the expected file. With N1 to N25, N10 would sort before N2.
    const std::string number = std::to_string(100 + i);
    const std::string name = "N" + number;
    keys += name + "<ret>";
    names.push_back(name);
    (i <= 20 ? first_page : second_page) += std::to_string(i) + " " + name + "\n";
  }
  // The extra newline leaves an empty row under the names: on the first page they fill rows 3 to
  // 22 and the pause stands on row 24.
  const Scenario s{"25 names",
                   {{"setup.fwx", kSetup}, {"ALPHA.FWX", DataFileBytes(950314, 134502, {})}},
                   keys + "<ret><look><ret><look>yx7",
                   {{0, 1, first_page + "\nHit <Enter> to continue:"},
                    {1, 1, second_page + "\n" + kReviewQuestion}},
                   {{"ALPHA.FWX", DataFileBytes(950314, 134502, names)}}};
  CheckScenario(s);
}

}  // namespace
}  // namespace fwgt::testing
