// Main-menu choice 4 run whole: the entry screen, typing, the checks of a name, the review,
// and the names reaching both data files.

#include <gtest/gtest.h>

#include <map>

#include "manual_fixtures.h"
#include "scenario_case.h"
#include "setup_fixtures.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

// Plays whole sessions of main-menu choice 4 from scripted keys and compares chosen screens and
// the data files left behind. A typed name is checked, given the slot after the last record,
// listed in the review and, once accepted, merged into ALPHA.FWX and, when sorting by extension is
// enabled, into EXTEN.FWX. Scenario tables hold the starting files, the keys, the screens and the
// resulting files; each <look> in the keys marks a screen, counted from 0. Keys that answer a
// message stand in the same string as the names, so a script must match the program's prompts one
// for one.
const std::string kAlphaDate = "950314";

TEST(ManualEntryScenarioTest, SlotNumbersFollowTheLoadedRecords) {
  const std::vector<std::string> loaded = Numbered(245);
  // With 245 records the first free slot is 246, and the review uses the same number. The two
  // numbers after a screen's text are the cursor's row and column: the prompt for slot 246 puts it
  // in column 46, two further right than the 44 of a one-digit slot. The sorting row ends in one
  // dot more than there are new entries, so one entry gives two. Both files keep their last-entry
  // date and time.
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
       {2, 1, "You've just input the following filename(s):\n\n246 NEW.ZIP\n\n" + kReviewQuestion,
        6, 42},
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
  // B.ZIP is typed after two records and so has slot 3 in the review, but the merge puts it in its
  // sorted place between them.
  const std::string merged = DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP"});
  const std::string setup = SetupOf(100, false);
  // After the review's question a returns to the menu without a message, r draws the list and asks
  // again, and y merges. In the duplicate case C.ZIP is dropped and B.ZIP still goes in. In the
  // last case here both lists already hold A.ZIP, so the closing message changes and EXTEN.FWX
  // keeps its older date.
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
             DuplicateLine("A.ZIP", 0) +
             "\n\n\nReading EXTEN.FWX\n"
             "Sorting 2 records on disk plus 1 new entry by extension..\n\n" +
             DuplicateLine("A.ZIP", 0) +
             "\n\n\n\nNo new filenames were encountered.  Hit any key:"}}},
  };
  // Besides y, the test tries Enter, a letter the question does not offer and Esc; each of them
  // accepts the names rather than discarding them.
  for (const char* key : {"y", "<ret>", "q", "<esc>"}) {
    // The key goes into the title as well as the script, so a failure tells which answer went
    // wrong.
    cases.push_back({std::string("accepted with ") + key,
                     {{"setup.fwx", setup}, {"ALPHA.FWX", alpha}},
                     std::string("4b.zip<ret><ret>") + key + "<look>x7",
                     {{0, 12, "Manual entry completed.  Hit any key:"}},
                     {{"ALPHA.FWX", merged}}});
  }
  for (const Scenario& s : cases) CheckScenario(s);
}

// A manual entry's back-up question refuses a bad name and a name of the program's own files
// as the update's does, and the typed names reach both lists; once a good name follows, the
// refused name's cause is gone from the rows below the copy's line.
TEST(ManualEntryScenarioTest, TheBackupQuestionRefusesAsTheUpdatesDoes) {
  const std::string alpha = DataFileBytes(950314, 134502, {"A.ZIP"});
  const std::string merged = DataFileBytes(950314, 134502, {"A.ZIP", "NEW.ZIP"});
  // The full name is needed: inside a test body a plain Setup would find the member of that name
  // in GoogleTest's own Test class first.
  fwgt::testing::Setup setup;
  // With back-ups and prompting both on, the program asks for a back-up name before it writes each
  // of the two data files.
  setup.backup = "YES";
  setup.prompting = "yes";
  // The screen after a refusal: the error, then the question again with an empty answer. The cause
  // follows below it and differs from case to case.
  const std::string bad_name =
      "ERROR: Bad file name.\n\n\nEnter back-up filename:\n"
      "(N)o back-up (Default = <filename>.BAK)\n";
  // For ALPHA.FWX, a?b and exten.fwx are refused and GOOD.BAK is taken; for EXTEN.FWX, ALPHA.FWX
  // is refused and n goes on without a copy. The lower-case exten.fwx shows that the program's own
  // names are matched in any case. GOOD.BAK must hold the bytes from before the merge, without
  // NEW.ZIP, so the copy has to be made before the file is replaced.
  const Scenario s{
      "a bad name, then EXTEN.FWX for ALPHA.FWX, then ALPHA.FWX for EXTEN.FWX",
      {{"setup.fwx", setup.Bytes()}, {"ALPHA.FWX", alpha}, {"EXTEN.FWX", alpha}},
      "4new.zip<ret><ret>ya?b<ret><look>exten.fwx<ret><look>GOOD.BAK<ret><look>"
      "ALPHA.FWX<ret><look>n<ret><look>x7",
      {{0, 3, bad_name + "\na?b: a DOS file name cannot hold ?"},
       {1, 3,
        bad_name + "\nexten.fwx: that is EXTEN.FWX, a file the program keeps, not a "
                   "back-up"},
       {2, 8, "        1 file(s) copied\n\nReading EXTEN.FWX"},
       {3, 3,
        bad_name + "\nALPHA.FWX: that is ALPHA.FWX, a file the program keeps, not a "
                   "back-up"},
       {4, 6,
        "Enter back-up filename: n\n(N)o back-up (Default = <filename>.BAK)\n\n\n"
        "Manual entry completed.  Hit any key:"}},
      {{"ALPHA.FWX", merged}, {"EXTEN.FWX", merged}, {"GOOD.BAK", alpha}}};
  CheckScenario(s);
}

TEST(ManualEntryScenarioTest, CapacityLimits) {
  const std::vector<std::string> loaded = Numbered(695);
  // These names sort before the numbered ones, so the expected file has them in front although
  // their slots are the last five.
  const std::vector<std::string> typed = {"A1", "A2", "A3", "A4", "A5"};
  // In the first case 3 records meet a limit of 3, so no name is asked for. In the second there is
  // room for 700 - 695 = 5: the warning counts down with each name, to 1 at slot 700, and the
  // fifth name brings the capacity message in place of another prompt. M in the review meets the
  // same message, and Enter there leads back to the list with all five names. Five new entries
  // give six dots in the sorting row.
  const Scenario cases[] = {
      {"a full list: the no-room message and no prompt",
       {{"setup.fwx", SetupOf(3, false)},
        {"ALPHA.FWX", DataFileBytes(950314, 134502, Numbered(3))}},
       "4<look><ret><look>7",
       {{0, 3,
         "Alphabetical list contains 3 filenames.  Current limit is 3.\n\n\n"
         "Sorry, you have no more room.  Choose Configuration Setup\n"
         "from main menu to increase your data file limit.\n\n\nHit <Enter>"},
        {1, 21, kMenuPromptRow}}},
      {"695 of 700: warned from 5 down to 1, the capacity message after the fifth; M asks again",
       {{"setup.fwx", SetupOf(700, false)}, {"ALPHA.FWX", DataFileBytes(950314, 134502, loaded)}},
       "4<look>a1<ret><look>a2<ret>a3<ret>a4<ret><look>a5<ret><look><ret><look>m<look><ret><look>y"
       "<look>x7",
       {{0, 5,
         kHint + "\n\n\nWARNING: You have room for only 5 more filenames!\n" + NamePrompt(696)},
        {1, 9,
         NamePrompt(696) + " a1\n\nWARNING: You have room for only 4 more filenames!\n" +
             NamePrompt(697)},
        {2, 18,
         NamePrompt(699) + " a4\n\nWARNING: You have room for only 1 more filenames!\n" +
             NamePrompt(700)},
        {3, 21,
         NamePrompt(700) + " a5\n\nThe maximum file capacity of 700 has been reached.\n"
                           "Hit <Enter> to continue:"},
        {4, 1,
         "You've just input the following filename(s):\n\n696 A1\n697 A2\n698 A3\n699 A4\n"
         "700 A5\n\n" +
             kReviewQuestion},
        {5, 10,
         "or (M)ore entries, (R)elist, or (A)bort: M\n\n\n"
         "The maximum file capacity of 700 has been reached.\nHit <Enter> to continue:"},
        {6, 3, "696 A1"},
        {7, 12, "Sorting 695 records on disk plus 5 new entries alphabetically......"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, Plus(typed, loaded))}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

TEST(ManualEntryScenarioTest, RefusedNames) {
  const std::string alpha = DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"});
  const std::string illegal = "ERROR: That filename is illegal.  Hit any key:";
  const std::string too_long = "ERROR: Too many characters in filename.  Hit any key:";
  // The reason shown below the error when a name holds a slash, as such text may be a mistyped
  // directory listing.
  const std::string slash =
      "A name holds no \"/\" or \"\\\": a directory listing begins with \\, / or c:\\.";
  // An x right after a refused name answers the message and is no part of the next name:
  // <ret>x*.zip is a key and then *.zip. A restricted name waits for no key, so nothing stands
  // between mail.qwk and file. there. Refused names use up no slot, which is why slot 3 is asked
  // for again. In the first case 1234567890123 is 13 characters, one more than a record holds, and
  // file. is recorded as FILE without its dot. An extension list with - bars what it names, and
  // one with + bars everything else.
  const Scenario cases[] = {
      {"illegal and too long wait for a key; restricted does not; the same slot each time",
       {{"setup.fwx", SetupOf(100, false, {"-QWK"})}, {"ALPHA.FWX", alpha}},
       "4.profile<ret><look>x<look>a..b<ret>x*.zip<ret>xsub\\file<ret>xe:\\files\\*.zip<ret>x"
       "1234567890123<ret><look>x123456789012.<ret>xmail.qwk<ret><look>file.<ret><ret>yx7",
       {{0, 7, NamePrompt(3) + " .profile\n\n" + illegal},
        {1, 7, NamePrompt(3) + " .profile\n\n" + NamePrompt(3), 9, 44},
        {2, 17, NamePrompt(3) + " 1234567890123\n\n" + too_long},
        {3, 20,
         NamePrompt(3) +
             " mail.qwk\n\nMAIL.QWK is restricted from entry.\n"
             "You may change this restriction in the Configuration Setup menu.\n\n" +
             NamePrompt(3)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "FILE"})}}},
      {"a \"/\" makes a name illegal, and the refusal says why on the row below it",
       {{"setup.fwx", SetupOf(100, false)}, {"ALPHA.FWX", alpha}},
       "4dl/game1.zip<ret><look>x<look>../dl<ret><look>x<ret>7",
       {{0, 7, NamePrompt(3) + " dl/game1.zip\n\n" + illegal + "\n" + slash},
        {1, 7, NamePrompt(3) + " dl/game1.zip\n\n" + NamePrompt(3) + "\n", 9, 44},
        {2, 9, NamePrompt(3) + " ../dl\n\n" + illegal + "\n" + slash, 11, 48}},
       {{"ALPHA.FWX", alpha}}},
      {"a letter DOS has not (A\u2192B.ZIP typed) makes a name illegal, saying why",
       {{"setup.fwx", SetupOf(100, false)}, {"ALPHA.FWX", alpha}},
       "4a<nodos>b.zip<ret><look>x<look>ab.zip<ret><ret>yx7",
       {{0, 9, illegal + "\nA name cannot hold a letter DOS does not have."},
        {1, 9, NamePrompt(3) + "\n", 9, 44}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "AB.ZIP", "C.ZIP"})}}},
      {"only listed extensions may be entered: no dot, or another extension, is restricted",
       {{"setup.fwx", SetupOf(100, false, {"+ZIP"})}, {"ALPHA.FWX", alpha}},
       "4readme<ret><look>file.arc<ret><look>file.zip<ret><ret>yx7",
       {{0, 9, "README is restricted from entry."}, {1, 14, "FILE.ARC is restricted from entry."}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "FILE.ZIP"})}}},
      {"blanks, ? and : pass, and any text of 12 characters",
       {{"setup.fwx", SetupOf(100, false)}, {"ALPHA.FWX", alpha}},
       "4b x?:z<ret>longname.toolong<ret>x<ret>yx7",
       {},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "B X?:Z", "C.ZIP"})}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

TEST(ManualEntryScenarioTest, DirectoryListings) {
  const std::string alpha = DataFileBytes(950314, 134502, {"A.ZIP"});
  // The files the listings show lie in a subdirectory of the run directory. NOTE.TXT is there to
  // be left out by *.zip, and ONE.ZIP and two.zip differ in case to show that names are listed as
  // they are on disk.
  const std::map<std::string, std::string> files = {{"setup.fwx", SetupOf(100, false)},
                                                    {"ALPHA.FWX", alpha},
                                                    {"files/ONE.ZIP", "1"},
                                                    {"files/two.zip", "22"},
                                                    {"files/NOTE.TXT", "3"}};
  // The wide listing fills each name to 16 columns, so ONE.ZIP is followed by 9 blanks.
  const std::string wide_zips = "ONE.ZIP         two.zip";
  // Text that asks for a listing is not taken as a name, so the prompt afterwards is still slot 2.
  // {dir} stands for the run directory in keys and screens alike. The sizes 1 and 2 of the two zip
  // files add up to the 3 bytes in the first case. The same host path is shown as {dir}/files in
  // the second case but as C:\files in the third, where the run directory is drive C. The array is
  // not const because the lines after it set flags in some of its cases.
  Scenario cases[] = {
      {"a mapped drive: the bar, then the listing, the hint and the same prompt",
       files,
       "4c:\\files\\*.zip/w<ret><look>b.zip<ret><ret>yx7",
       {{0, 1, ManualTitle() + "\n Volume in drive C has no label"},
        {0, 4,
         " Directory of C:\\files\n\n" + wide_zips + "\n        2 file(s)              3 bytes"},
        {0, 9, kHint + "\n\n" + NamePrompt(2)}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP"})}}},
      {"a host path, its directory found without regard to case",
       files,
       "4{dir}/FILES/*.zip/w<ret><look><ret>7",
       {{0, 1, ManualTitle()}, {0, 3, " Directory of {dir}/files\n\n" + wide_zips}}},
      {"a host path read on the host while the current directory lies on a mapped drive",
       files,
       "4{dir}/files/*.zip/w<ret><look><ret>7",
       {{0, 4, " Directory of C:\\files\n\n" + wide_zips}}},
      {"a path from the home directory",
       files,
       "4~/files/*.zip/w<ret><look><ret>7",
       {{0, 1, ManualTitle()}, {0, 3, " Directory of {dir}/files\n\n" + wide_zips}}},
      {"dir in any case lists the current directory wide, with no bar",
       files,
       "4DiR<ret><look><ret>7",
       {{0, 1, ""},
        {0, 3,
         " Directory of {dir}\n\n"
         "[.]             [..]            ALPHA.FWX       [files]         setup.fwx"}}},
      {"a typed > is part of the path: no file is made of the listing",
       files,
       "4c:\\files\\*.zip > LIST.TXT<ret><look><ret>7",
       {{0, 6, "File not found\n" + kHint + "\n\n" + NamePrompt(2)}}},
  };
  // These cases need drive C to be the run directory: the first and last type a path on c:, the
  // third lists a host path that lies on it. They are picked by position, so a case added or moved
  // in the table means changing the numbers here and below.
  for (int i : {0, 2, 5}) cases[i].drive_c_is_run_dir = true;
  // Makes ~ in the fourth case lead to the files written for the test, not to the home directory
  // of whoever runs it.
  cases[3].home_is_run_dir = true;
  for (const Scenario& s : cases) CheckScenario(s);
}

}  // namespace
}  // namespace fwgt::testing
