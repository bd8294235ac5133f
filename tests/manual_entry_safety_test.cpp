// Manual entry run whole where its names could be lost or corrupted: text that would break a
// record, each data file's own last-entry date, and a hand-over file left by a crash.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "files/data_dir_lock.h"
#include "manual_fixtures.h"
#include "other_copy.h"
#include "run/constants.h"
#include "scenario_case.h"
#include "setup_fixtures.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

// Runs the whole program in a temporary directory with scripted keys, then checks the screens it
// showed and the data files it left. Most tests are tables of Scenario values: the files at the
// start, the keys, the screens to compare and the files expected afterwards. They follow accepted
// names from the review into ALPHA.FWX and then, when sorting by extension is enabled, into
// EXTEN.FWX, with temp.fwx holding the names between the two writes. Tests that need a held lock,
// a planted file or a failing write call RunProgramIn themselves.
const std::string kAlpha = DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP"});
const std::string kFinishing =
    "Finishing a manual entry that was cut short, with the names kept in temp.fwx";

TEST(ManualEntrySafetyTest, TextThatWouldBreakARecordIsRefused) {
  // Each <look> marks a screen to compare, and the expected screens refer to it by its number from
  // 0 and a first row. In the first case x answers the error, b.zip takes the slot the refused
  // text did not use, Enter alone ends the typing, y accepts, x leaves the closing message and 7
  // quits. In the second, n goes straight to record #3, the one name typed; after the refusal
  // B.ZIP is still there, and QR then replaces it.
  const Scenario cases[] = {
      {"a comma through a quoted answer is an illegal name",
       {{"setup.fwx", SetupOf(100, false)}, {"ALPHA.FWX", kAlpha}},
       "4\"q,r\"<ret><look>xb.zip<ret><ret>yx7",
       {{0, 7, NamePrompt(3) + " \"q,r\"\n\nERROR: That filename is illegal.  Hit any key:"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP"})}}},
      {"a correction with a comma says why, then asks again for the same record",
       {{"setup.fwx", SetupOf(100, false)}, {"ALPHA.FWX", kAlpha}},
       "4b.zip<ret><ret>n\"q,r\"<ret><look><ret><look>qr<ret>yx7",
       {{0, 8,
         "Enter new data for record #3, or hit <Enter> to delete it.\n3 \"q,r\"\n"
         "ERROR: A comma or a leading quote is not allowed.  Hit <Enter>"},
        {1, 10,
         "ERROR: A comma or a leading quote is not allowed.  Hit <Enter>\n\n\n"
         "Enter new data for record #3, or hit <Enter> to delete it.\n3 B.ZIP"}},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "C.ZIP", "QR"})}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

TEST(ManualEntrySafetyTest, EachFileKeepsItsOwnLastEntry) {
  // The two numbers given to DataFileBytes are the last entry's date and time, and a manual entry
  // must leave them alone. ALPHA.FWX keeps 950314 and 134502 in both cases. The empty EXTEN.FWX
  // keeps 0 and 0 and gains B.ARC alone: A.ZIP and C.ZIP are not copied over from ALPHA.FWX, and
  // giving it the newer date would make the next update skip the log entries it still lacks.
  const Scenario cases[] = {
      {"sorting by extension disabled: only ALPHA.FWX, and no hand-over file",
       {{"setup.fwx", SetupOf(100, false)},
        {"ALPHA.FWX", kAlpha},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})}},
       "4b.arc<ret><ret>yx7",
       {},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "B.ARC", "C.ZIP"})}}},
      {"enabled, with EXTEN.FWX behind: it keeps its date, so the next update reads the log "
       "entries in between for it",
       {{"setup.fwx", SetupOf(100, true)},
        {"ALPHA.FWX", kAlpha},
        {"EXTEN.FWX", DataFileBytes(0, 0, {})}},
       "4b.arc<ret><ret>yx7",
       {},
       {{"ALPHA.FWX", DataFileBytes(950314, 134502, {"A.ZIP", "B.ARC", "C.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(0, 0, {"B.ARC"})}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// Accepted while another copy holds the data files: the wait is said at once, a key gives up
// and every typed name is back in the review; accepted again once the other copy has let go,
// the names reach both files.
TEST(ManualEntrySafetyTest, NamesAcceptedWhileAnotherCopyHoldsTheFilesAreNeverLost) {
  TempDir dir;
  dir.Write("setup.fwx", SetupOf(100, true));
  dir.Write("ALPHA.FWX", kAlpha);
  dir.Write("EXTEN.FWX", kAlpha);
  // The lock must be held before the program starts, or the first y would write the names without
  // a wait.
  std::optional<files::DataDirLock> other = LockAsAnotherCopy(dir.path());
  ASSERT_TRUE(other);
  int key_waits = 0;
  // The first y runs into the lock and the first x gives up the wait; the second y accepts the
  // same names again, the second x leaves the closing message and 7 quits.
  RunResult r = RunProgramIn(dir.path(), "4b.zip<ret>d.arc<ret><ret>yxyx7", "", {}, {},
                             [&](const console::Screen&) {
                               // The first wait is answered with a key, which takes the x from the
                               // script and so gives up.
                               if (++key_waits == 1) return console::KeyWait::kKey;
                               other.reset();  // the other copy is done
                               // No key is reported the second time, so the program has to find
                               // the released lock by itself; a key here would use up the x meant
                               // for the closing message.
                               return console::KeyWait::kNoKeyYet;
                             });
  EXPECT_EQ(0, r.status);
  // A prompt too few would leave keys unread, so this also checks that the script and the program
  // stayed in step.
  EXPECT_EQ(0u, r.keys_left);
  // One wait was given up and one ended with the lock released. This is an ASSERT because the
  // first element is read next.
  ASSERT_EQ(2u, r.key_waits.size());
  EXPECT_EQ("4 D.ARC\n\n" + kReviewQuestion + " Y\n\n\n"
            "Waiting for another copy of FetchwrightCompendium to let go of the data files.\n"
            "Nothing has been changed yet.  Hit any key to stop waiting:",
            Rows(r.key_waits[0], 4, 11));
  // The key read there gives up; the review follows with both names.
  const console::Screen& review = r.waits.at(r.waits.size() - 4);
  EXPECT_EQ("You've just input the following filename(s):\n\n3 B.ZIP\n4 D.ARC",
            Rows(review, 1, 4));
  EXPECT_EQ(DataFileBytes(950314, 134502, {"A.ZIP", "B.ZIP", "C.ZIP", "D.ARC"}),
            dir.Read("ALPHA.FWX"));
  // D.ARC comes first here because ARC sorts before ZIP, while ALPHA.FWX has it last.
  EXPECT_EQ(DataFileBytes(950314, 134502, {"D.ARC", "A.ZIP", "B.ZIP", "C.ZIP"}),
            dir.Read("EXTEN.FWX"));
}

// A kill between the two writes leaves ALPHA.FWX with the names and temp.fwx beside it.
TEST(ManualEntrySafetyTest, AHandOverFileLeftBehindIsFinishedFirst) {
  // Hand-over lines look like the program's own records: the name in capitals, filled with blanks
  // to 12 characters, then a line end.
  const std::string handed = Crlf({"B.ARC       ", "D.ZIP       "});
  const std::string alpha_with =
      DataFileBytes(950314, 134502, {"A.ZIP", "B.ARC", "C.ZIP", "D.ZIP"});
  // EXTEN.FWX gets an older date than ALPHA.FWX, so that a finish which copied the date across
  // would show in the bytes compared.
  const std::string exten_before = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
  const std::string exten_with = DataFileBytes(950101, 0, {"B.ARC", "A.ZIP", "C.ZIP", "D.ZIP"});
  // The first three cases stop the earlier run at different points: between the two writes, before
  // the first and after the second. Finishing must give the same two files from each of them, so
  // names a file already holds are not added twice. An incompatible EXTEN.FWX stops the operation
  // at the main menu instead. In the /U case the log is read after the names are in, so both files
  // end with E.ZIP and its date and time: 03-15-95 at 09:00:00 becomes 950315 and 90000.
  const Scenario cases[] = {
      {"manual entry: EXTEN.FWX takes the names, then the entry screen as usual",
       {{"setup.fwx", SetupOf(100, true)},
        {"ALPHA.FWX", alpha_with},
        {"EXTEN.FWX", exten_before},
        {"temp.fwx", handed}},
       "4<look>x<look><ret>7",
       {{0, 1,
         kFinishing + "\n\n\n\n"
                      "Sorting 2 records on disk plus 2 new entries by extension...\n\n\n\n"
                      "Hit any key to continue:"},
        {1, 3, "Alphabetical list contains 4 filenames.  Current limit is 100."}},
       {{"EXTEN.FWX", exten_with}, {"temp.fwx", std::nullopt}}},
      {"killed before ALPHA.FWX was replaced: both files take the names",
       {{"setup.fwx", SetupOf(100, true)},
        {"ALPHA.FWX", kAlpha},
        {"EXTEN.FWX", exten_before},
        {"temp.fwx", handed}},
       "4x<ret>7",
       {},
       {{"ALPHA.FWX", alpha_with}, {"EXTEN.FWX", exten_with}, {"temp.fwx", std::nullopt}}},
      {"killed after EXTEN.FWX was written: nothing to add, the file goes",
       {{"setup.fwx", SetupOf(100, true)},
        {"ALPHA.FWX", alpha_with},
        {"EXTEN.FWX", exten_with},
        {"temp.fwx", handed}},
       "4x<ret>7",
       {},
       {{"temp.fwx", std::nullopt}}},
      {"an alert on the way keeps the file for another time, and the operation stops",
       {{"setup.fwx", SetupOf(100, true)},
        {"ALPHA.FWX", alpha_with},
        {"EXTEN.FWX", "SOMETHING ELSE\r\n"},
        {"temp.fwx", handed}},
       "4<look><ret><look>7",
       {{0, 6, "EXTEN.FWX is not compatible with version 3.01."}, {1, 21, kMenuPromptRow}}},
      {"an unattended update finishes it too, and then reads the log",
       {{"setup.fwx", SetupOf(100, true)},
        {"ALPHA.FWX", alpha_with},
        {"EXTEN.FWX", exten_before},
        {"temp.fwx", handed},
        {"TM.USE", Log({Got("09:00:00", "03-15-95", "E.ZIP")})}},
       "",
       {{kEndScreen, 7, ClosingResult(1)}},
       {{"ALPHA.FWX", DataFileBytes(950315, 90000, {"A.ZIP", "B.ARC", "C.ZIP", "D.ZIP", "E.ZIP"})},
        {"EXTEN.FWX", DataFileBytes(950315, 90000, {"B.ARC", "A.ZIP", "C.ZIP", "D.ZIP", "E.ZIP"})},
        {"temp.fwx", std::nullopt}},
       "/U"},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// The capacity bounds the file's records on their own (even when it already holds every
// handed-over name), then the room for the names; either alert keeps temp.fwx for another time.
TEST(ManualEntrySafetyTest, AHandOverFileIsFinishedOnlyWithinTheCapacity) {
  const std::string handed = Crlf({"B.ARC       ", "D.ZIP       "});
  const std::string alpha_with =
      DataFileBytes(950314, 134502, {"A.ZIP", "B.ARC", "C.ZIP", "D.ZIP"});
  const std::string alert =
      "Your current data file capacity is 3 records.\nALPHA.FWX contains more than that maximum.";
  // The text stops before the key prompt because the /U run shows it too and has nobody to press a
  // key; the interactive case appends that prompt.
  const std::string no_room =
      "ALPHA.FWX now holds 2 records; the capacity is 3 records.\n"
      "There is room for only 1 of the 2 new names, so nothing has been changed.\n\n"
      "The names stay in temp.fwx for another time.  Choose Configuration Setup\n"
      "from the Main Menu to increase the capacity.";
  // With a capacity of 3, the four records of the first case are refused although temp.fwx would
  // add nothing to them. In the second, 2 records plus 2 names make 4, one too many, so there is
  // room for 3 - 2 = 1. The last case raises the capacity to 4, and the same 2 + 2 just fits. The
  // trailing 1 of the /U case is the exit status expected.
  const Scenario cases[] = {
      {"the file alone holds more records than the capacity",
       {{"setup.fwx", SetupOf(3, false)}, {"ALPHA.FWX", alpha_with}, {"temp.fwx", handed}},
       "4<look>x<look>7",
       {{0, 6, alert}, {1, 21, kMenuPromptRow}}},
      {"the file fits, but not with the names: said in plain words",
       {{"setup.fwx", SetupOf(3, false)}, {"ALPHA.FWX", kAlpha}, {"temp.fwx", handed}},
       "4<look>x<look>7",
       {{0, 6, no_room + "\n\nHit any key to continue:"}, {1, 21, kMenuPromptRow}}},
      {"the same under /U: the update does not run, and the run fails",
       {{"setup.fwx", SetupOf(3, false)},
        {"ALPHA.FWX", kAlpha},
        {"temp.fwx", handed},
        {"TM.USE", Log({Got("09:00:00", "03-15-95", "E.ZIP")})}},
       "",
       {{kEndScreen, 6, no_room}},
       {},
       "/U",
       1},
      {"the names fill the capacity exactly",
       {{"setup.fwx", SetupOf(4, false)}, {"ALPHA.FWX", kAlpha}, {"temp.fwx", handed}},
       "4<look>x<ret>7",
       {{0, 1, kFinishing + "\n\n\nSorting 2 records on disk plus 2 new entries alphabetically..."}},
       {{"ALPHA.FWX", alpha_with}, {"temp.fwx", std::nullopt}}},
  };
  for (const Scenario& s : cases) CheckScenario(s);
}

// A temp.fwx that a manual entry of ours cannot have left (a link, another user's file, a
// line that is no name the entry keeps, each line tested whole; a pipe or a directory of
// that name) is left as it is, said so, and nothing changes.
TEST(ManualEntrySafetyTest, AHandOverFileThatIsNotOursIsLeftAlone) {
  // The link's target lies outside the run directory, so the end of the test can show that nothing
  // was written through the link.
  TempDir elsewhere;
  elsewhere.Write("passwd", Crlf({"root:x:0:0:root:/root:/bin/bash", "daemon:x:1:1::/:/bin/sh"}));
  // plant puts the odd temp.fwx in place, why is the reason expected on the screen, and a tail
  // that is not empty makes the run unattended.
  struct Case {
    const char* title;
    std::function<void(const TempDir&)> plant;
    const char* why;
    const char* tail = "";
  } cases[] = {
      {"a link to another file",
       [&](const TempDir& dir) {
         // The target's lines are no names either, yet the reason expected is the link, so that
         // has to be found before the content is judged.
         std::filesystem::create_symlink(elsewhere / "passwd", dir / "temp.fwx");
       },
       "it is a link to another file"},
      {"a line in lower case", [](const TempDir& dir) {
         // The first line is a proper record, so the check has to go on to the second; lines are
         // counted from 1.
         dir.Write("temp.fwx", Crlf({"B.ARC       ", "daemon"}));
       },
       "its line 2 is not a name this program writes"},
      {"a line longer than a record", [](const TempDir& dir) {
         // These are 21 characters. The first 12, ROOT:X:0:0:R, could pass as a name, so a check
         // that cut the line to a record's length would miss the rest.
         dir.Write("temp.fwx", Crlf({"ROOT:X:0:0:ROOT:/ROOT"}));
       },
       "its line 1 is not a name this program writes"},
      {"two names on one line",
       [](const TempDir& dir) { dir.Write("temp.fwx", Crlf({"T1.ZIP,X.ZIP"})); },
       "its line 1 is not a name this program writes"},
      {"a name behind a quote",
       [](const TempDir& dir) { dir.Write("temp.fwx", Crlf({"B.ARC       ", "\"Q.ZIP"})); },
       "its line 2 is not a name this program writes"},
      {"a pipe", [](const TempDir& dir) { ::mkfifo((dir / "temp.fwx").c_str(), 0600); },
       "it is not a plain file"},
      {"a directory",
       [](const TempDir& dir) { std::filesystem::create_directory(dir / "temp.fwx"); },
       "it is not a plain file", "/U"},
      {"under /U the run ends with the reason",
       [&](const TempDir& dir) {
         std::filesystem::create_symlink(elsewhere / "passwd", dir / "temp.fwx");
       },
       "it is a link to another file", "/U"},
  };
  auto check = [](const Case& c) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    dir.Write("setup.fwx", SetupOf(100, true));
    dir.Write("ALPHA.FWX", kAlpha);
    dir.Write("EXTEN.FWX", kAlpha);
    // The log holds a new name, so an update that went on in spite of the message would change
    // ALPHA.FWX and fail the comparison below.
    dir.Write("TM.USE", Log({Got("09:00:00", "03-15-95", "E.ZIP")}));
    c.plant(dir);
    const bool unattended = c.tail[0] != '\0';
    // Choice 4 brings the message, x leaves it and 7 quits from the main menu; an unattended run
    // gets no keys at all.
    RunResult r = RunProgramIn(dir.path(), unattended ? "" : "4x7", c.tail);
    EXPECT_EQ(0u, r.keys_left);
    // Wait 0 is the main menu and wait 1 the message. Without keys there is no such wait, so the
    // final screen is read.
    const console::Screen& told = unattended ? r.final_screen : r.waits.at(1);
    EXPECT_EQ(
        "A file temp.fwx is here that this program cannot have left.\n"
        "temp.fwx was left as it is: " +
            std::string(c.why) +
            ".\n\n"
            "Nothing has been changed.  Look at it, then remove it (or move it away)\n"
            "before you update or enter names again.",
        Rows(told, 6, 10));
    if (unattended) {
      EXPECT_EQ(1, r.status);
      EXPECT_NE(std::string::npos, r.report.find(c.why)) << r.report;
    }
    EXPECT_EQ(kAlpha, dir.Read("ALPHA.FWX"));
    EXPECT_EQ(kAlpha, dir.Read("EXTEN.FWX"));
    // symlink_status looks at the entry itself and does not follow it, so for a link this checks
    // the link and not its target.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / "temp.fwx")));
  };
  for (const Case& c : cases) check(c);
  // Giving a file to another user takes root's rights, so this case runs only then.
  if (::geteuid() == 0) {
    check({"another user's file",
           [](const TempDir& dir) {
             // The line is a proper record, which leaves the owner as the one reason to refuse the
             // file.
             dir.Write("temp.fwx", Crlf({"B.ARC       "}));
             ASSERT_EQ(0, ::chown((dir / "temp.fwx").c_str(), 65534, 65534));
           },
           "it belongs to another user"});
  }
  EXPECT_EQ(Crlf({"root:x:0:0:root:/root:/bin/bash", "daemon:x:1:1::/:/bin/sh"}),
            elsewhere.Read("passwd"));
}

// A write that fails anywhere in a manual entry, and the next manual entry after it: the two
// data files end both without the names or both with them, and nothing else is left.
TEST(ManualEntrySafetyTest, AFailedWriteNeverLosesAcceptedNames) {
  const std::string exten = DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"});
  const std::string new_alpha = DataFileBytes(950314, 134502, {"A.ZIP", "B.ARC", "C.ZIP", "D.ZIP"});
  const std::string new_exten = DataFileBytes(950101, 0, {"B.ARC", "A.ZIP", "C.ZIP", "D.ZIP"});
  bool completed = false;
  // Each round lets a later write fail, until n lies beyond the last write and the entry
  // completes. The bound of 100 only keeps a run that never completes from looping for ever.
  for (int n = 1; n < 100 && !completed; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    TempDir dir;
    dir.Write("setup.fwx", SetupOf(100, true));
    dir.Write("ALPHA.FWX", kAlpha);
    dir.Write("EXTEN.FWX", exten);
    RunResult r = RunProgramIn(dir.path(), "4d.zip<ret>b.arc<ret><ret>yx7", "",
                               [n](RunHost& h) { h.disk.FailWriteAt(n, ENOSPC); });
    // The last wait is the main menu reading 7, so the one before it is the message that x leaves:
    // either the completion or the error.
    completed = Rows(r.waits.at(r.waits.size() - 2), 1, 25).find("Manual entry completed.") !=
                std::string::npos;
    // Taken before the second run, which is expected to remove the file and needs other keys when
    // it is there.
    const bool left_over = dir.Exists("temp.fwx");
    if (!completed) {
      EXPECT_EQ("ERROR: Disk full.", Rows(r.waits.at(r.waits.size() - 2), 3, 3));
      // Once ALPHA.FWX has the names, the hand-over file must still be there.
      if (dir.Read("ALPHA.FWX") == new_alpha) {
        EXPECT_TRUE(left_over);
      }
    }
    // No write fails this time. With a hand-over file the finishing stops for a key first, hence
    // the extra x; then Enter at the first name prompt returns to the menu.
    RunProgramIn(dir.path(), left_over ? "4x<ret>7" : "4<ret>7");
    const std::string alpha = dir.Read("ALPHA.FWX");
    // Which pair is right depends on the write that failed, so both are allowed, but never one
    // file with the names and the other without.
    EXPECT_TRUE((alpha == kAlpha && dir.Read("EXTEN.FWX") == exten) ||
                (alpha == new_alpha && dir.Read("EXTEN.FWX") == new_exten))
        << alpha << dir.Read("EXTEN.FWX");
    // The whole directory is compared, so a leftover under any name fails; the lock file is
    // expected to stay.
    EXPECT_EQ((std::vector<std::string>{".fwgt.lock", "ALPHA.FWX", "EXTEN.FWX", "setup.fwx"}),
              dir.Names());
  }
  // Fails if the loop ran out at its bound, since the case of no failing write would then not have
  // been reached.
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace fwgt::testing
