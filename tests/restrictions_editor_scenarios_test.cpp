// The extension restrictions editor of the configuration screen run whole.

#include <gtest/gtest.h>

#include "scenario_case.h"
#include "setup_fixtures.h"

namespace fwgt::testing {
namespace {

// Serves as both the starting file and the expected one where a visit to the editor must change
// nothing. The comparison is byte for byte, so a save that merely reordered or reformatted lines
// would fail too.
const std::string kSetup = Standard().Bytes();

// Eight screen rows, each ended by a newline. After the header on row 1 and an empty row they fill
// rows 3 to 10, which puts the list, or the message that there is none, on row 12. The row numbers
// in the scenarios below depend on that count.
const char* const kRestrictionText =
    "You can set extension restrictions in case there are any certain\n"
    "file extensions you don't want FetchwrightCompendium to register.\n"
    "For instance, you can stop filenames with the .QWK extension from\n"
    "being recorded by entering -QWK as a restriction, or you can ask\n"
    "FWGT to record only filenames with the .ZIP and .ARC extensions\n"
    "by entering +ZIP and +ARC as restrictions.  You may specify up to\n"
    "10 restrictions.  However, if you designate any + restrictions,\n"
    "you'll lose the need and the option for any - restrictions.\n";

// Everything but the restrictions stays as in Standard(), so an expected file built here also
// shows that the editor left the other settings alone.
SetupFile Restricted(std::vector<std::string> restrictions) {
  SetupFile s = Standard();
  s.restrictions = std::move(restrictions);
  return s;
}

// A row of the restriction list: entries at columns 6 and 22.
std::string Pair(const std::string& odd, const std::string& even = "") {
  std::string row = "     " + odd;
  // Pads to 21 characters so that the even entry starts at column 22: "1. -QWK" makes a row of 12,
  // so 9 blanks follow. The odd entry may have at most 16 characters; beyond that the unsigned
  // subtraction wraps and the string constructor throws. Without an even entry nothing is padded,
  // since Rows() strips trailing blanks.
  if (!even.empty()) row += std::string(21 - row.size(), ' ') + even;
  return row;
}

const std::string kEditPrompt = "Input number to edit, or hit <Enter> to exit:";

// The keys start with 3 for the configuration screen and 6 for this editor. Back on the
// configuration screen, 7 saves and <esc> leaves, with a save question if the list changed. In the
// deletion scenario "2<ret>" picks -B, the next <ret> deletes it and -C moves up to slot 2,
// another <ret> leaves the editor, and 7 writes -A and -C.
TEST(RestrictionsEditorTest, Scenarios) {
  // Fills the list to its limit, so the grid takes five rows (13 to 17) and has no empty slot
  // until number 10 is deleted.
  const std::vector<std::string> ten = {"-A", "-B", "-C", "-D", "-E", "-F", "-G", "-H", "-I", "-J"};
  const std::vector<Scenario> scenarios = {
      {"the empty list",
       {{"setup.fwx", kSetup}},
       "36",
       {{kLastWait, 1,
         Header("View/Edit Extension Restrictions ") + "\n\n" + kRestrictionText +
             "\n"
             "There are currently no extension restrictions.\n"
             "\n"
             "Input restriction #1, or hit <Enter> to exit:"}}},
      {"-QWK on the empty list, then back to the configuration screen and a save",
       {{"setup.fwx", kSetup}},
       "36-qwk<ret><look><ret><look>7",
       {{0, 12,
         "Your current extension restriction(s):\n" + Pair("1. -QWK", "2. <empty>") + "\n\n" +
             kEditPrompt},
        {1, 12, "6. View/Edit Extension Restrictions:  One Restriction in Effect"}},
       {{"setup.fwx", Restricted({"-QWK"}).Bytes()}}},
      {"Enter on the empty list leaves without a change",
       {{"setup.fwx", kSetup}},
       "36<ret><esc><look>",
       {{0, 21, kMenuPromptRow}},
       {{"setup.fwx", kSetup}}},
      {"an answer without a sign",
       {{"setup.fwx", kSetup}},
       "36qwk<ret><look>x<look>",
       {{0, 14,
         "Input restriction #1, or hit <Enter> to exit: qwk\n"
         "\n"
         "Your restrictions must begin with either a plus sign or a minus sign.\n"
         "Hit any key to continue:"},
        {1, 12, "There are currently no extension restrictions."}}},
      {"an illegal answer on the empty list",
       {{"setup.fwx", kSetup}},
       "36-q.k<ret><look>",
       {{0, 15, "\nThat restriction is illegal.  Hit any key to continue:"}}},
      {"three restrictions and the empty slot in the grid",
       {{"setup.fwx", Restricted({"-A", "-B", "-C"}).Bytes()}},
       "36",
       {{kLastWait, 12,
         "Your current extension restriction(s):\n" + Pair("1. -A", "2. -B") + "\n" +
             Pair("3. -C", "4. <empty>") + "\n\n" + kEditPrompt}}},
      {"deleting number 2 of three",
       {{"setup.fwx", Restricted({"-A", "-B", "-C"}).Bytes()}},
       "362<ret><look><ret><look><ret>7",
       {{0, 16,
         kEditPrompt + " 2\n\nInput new value for restriction #2, or hit <Enter> to delete it:"},
        {1, 13, Pair("1. -A", "2. -C") + "\n" + Pair("3. <empty>")}},
       {{"setup.fwx", Restricted({"-A", "-C"}).Bytes()}}},
      {"an illegal answer when editing",
       {{"setup.fwx", Restricted({"-A"}).Bytes()}},
       "361<ret>-toolong<ret><look>",
       {{0, 18, "\nThat restriction is illegal.  Hit any key to try again:"}}},
      {"-QWK refused silently in plus mode; neither it nor deleting the empty slot is a change",
       {{"setup.fwx", Restricted({"+ZIP", "+ARC"}).Bytes()}},
       "363<ret>-qwk<ret><look>3<ret><ret><ret><esc><look>",
       {{0, 13, Pair("1. +ZIP", "2. +ARC") + "\n" + Pair("3. <empty>")}, {1, 21, kMenuPromptRow}},
       {{"setup.fwx", Restricted({"+ZIP", "+ARC"}).Bytes()}}},
      {"ten restrictions: no empty slot, 11 only redraws, 10 and Enter leaves nine",
       {{"setup.fwx", Restricted(ten).Bytes()}},
       "36<look>11<ret><look>10<ret><ret><look>",
       {{0, 13,
         Pair("1. -A", "2. -B") + "\n" + Pair("3. -C", "4. -D") + "\n" + Pair("5. -E", "6. -F") +
             "\n" + Pair("7. -G", "8. -H") + "\n" + Pair("9. -I", "10. -J") + "\n\n" + kEditPrompt},
        {1, 13,
         Pair("1. -A", "2. -B") + "\n" + Pair("3. -C", "4. -D") + "\n" + Pair("5. -E", "6. -F") +
             "\n" + Pair("7. -G", "8. -H") + "\n" + Pair("9. -I", "10. -J") + "\n\n" + kEditPrompt},
        {2, 17, Pair("9. -I", "10. <empty>")}}},
      {"a plus restriction leaves the save prompt on the way out",
       {{"setup.fwx", Restricted({"-QWK", "-REP"}).Bytes()}},
       "362<ret>+zip<ret><look><ret><esc><look><ret>",
       {{0, 13, Pair("1. +ZIP", "2. <empty>")}, {1, 9, kSaveQuestion}},
       {{"setup.fwx", Restricted({"+ZIP"}).Bytes()}}},
  };
  // Only files a scenario names are compared, so one without after files checks just its keys and
  // screens. Under kAll it would also demand that the directory stay as it was.
  for (const Scenario& s : scenarios) CheckScenario(s, FilesChecked::kOnlyNamed);
}

}  // namespace
}  // namespace fwgt::testing
