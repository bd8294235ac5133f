/*
 * Pins down the text that standard error gets when a run ends, and how that text is folded for a
 * terminal. One table feeds each Outcome to ErrorReport twice, once for standard error going
 * elsewhere and once for it sharing the terminal with the last screen. The other hands ready-made
 * report text to WrappedForTerminal, so the two steps are checked apart from each other.
 */
#include "shell/error_report.h"

#include <gtest/gtest.h>

namespace fwgt::shell {
namespace {

// The rows fix the order of the report: notes first, then the interrupted errors, then the line
// for the end itself.
TEST(ErrorReportTest, BesideTheScreenOnlyWhatNoScreenSaidIsWritten) {
  // Outcome members that a row leaves out keep their defaults, so {} is a normal end and must give
  // an empty report, not a bare "fwgt: ".
  struct Case {
    const char* title;
    Outcome outcome;
    const char* elsewhere;  // standard error is a file, a pipe or another terminal
    const char* beside;     // standard error is the terminal the screen stays on
  } cases[] = {
      {"a normal end", {}, "", ""},
      {"an alert whose text the screen shows",
       {.status = 1, .message = "the data file capacity is set above 9999"},
       "fwgt: the data file capacity is set above 9999\n",
       ""},
      {"a fatal error and the file behind it",
       {.status = 1,
        .message = "fatal run-time error 62",
        .detail = "/tm/setup.fwx: ends before the field being read"},
       "fwgt: fatal run-time error 62: /tm/setup.fwx: ends before the field being read\n",
       "fwgt: /tm/setup.fwx: ends before the field being read\n"},
      {"no screen said it",
       {.status = 3, .detail = "a key was needed"},
       "fwgt: a key was needed\n",
       "fwgt: a key was needed\n"},
      {"errors that sent operations back to the menu come first, whole, as met on the way",
       {.interrupted = {"run-time error 76: C:\\TM\\TM.USE: drive C: is not mapped",
                        "run-time error 53"}},
       "fwgt: earlier in this run: run-time error 76: C:\\TM\\TM.USE: drive C: is not mapped\n"
       "fwgt: earlier in this run: run-time error 53\n",
       "fwgt: earlier in this run: run-time error 76: C:\\TM\\TM.USE: drive C: is not mapped\n"
       "fwgt: earlier in this run: run-time error 53\n"},
      {"an error on the way, then a run that stopped at a key",
       {.status = 3, .detail = "a key was needed", .interrupted = {"run-time error 53"}},
       "fwgt: earlier in this run: run-time error 53\nfwgt: a key was needed\n",
       "fwgt: earlier in this run: run-time error 53\nfwgt: a key was needed\n"},
      {"what no screen said about the files comes first, beside the screen too",
       {.interrupted = {"run-time error 53"}, .notes = {"/tm/.fwgt.lock is a pipe"}},
       "fwgt: /tm/.fwgt.lock is a pipe\nfwgt: earlier in this run: run-time error 53\n",
       "fwgt: /tm/.fwgt.lock is a pipe\nfwgt: earlier in this run: run-time error 53\n"},
  };
  for (const Case& c : cases) {
    // Away from the screen, message and detail share one line, joined by ": ", as in the row for
    // error 62.
    EXPECT_EQ(c.elsewhere, ErrorReport(c.outcome, false)) << c.title;
    // Beside the screen the message is dropped because the last screen still shows it, so the row
    // for error 62 keeps just the setup.fwx part. Interrupted errors stay, as their screens are
    // gone by then.
    EXPECT_EQ(c.beside, ErrorReport(c.outcome, true)) << c.title;
  }
}

// A long line breaks between words, the rest under the text after "fwgt: "; short lines and
// a path longer than a line stay whole.
TEST(ErrorReportTest, LongLinesAreWrappedAtAWord) {
  // The path is 95 characters long, more than a line holds, so it must get a line of its own and
  // stay uncut.
  const std::string path = "/home/someone/" + std::string(70, 'd') + "/ALPHA.BAK:";
  // The row of 73 x's makes a line of 79 columns that stays whole. The drive C: row breaks after
  // 75 columns, since adding " (set" would bring it to 80.
  struct Case {
    std::string text;
    std::string wrapped;
  } cases[] = {
      {"", ""},
      {"fwgt: a key was needed\n", "fwgt: a key was needed\n"},
      {"fwgt: " + std::string(73, 'x') + "\n", "fwgt: " + std::string(73, 'x') + "\n"},
      {"fwgt: run-time error 76 ended the run: C:\\TM\\TM.USE: drive C: is not mapped (set "
       "FWGT_DRIVE_C to the directory it stands for)\nfwgt: next\n",
       "fwgt: run-time error 76 ended the run: C:\\TM\\TM.USE: drive C: is not mapped\n"
       "      (set FWGT_DRIVE_C to the directory it stands for)\nfwgt: next\n"},
      {"fwgt: earlier in this run: run-time error 70: " + path + " Permission denied\n",
       "fwgt: earlier in this run: run-time error 70:\n      " + path +
           "\n      Permission denied\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.wrapped, WrappedForTerminal(c.text)) << c.text;
}

}  // namespace
}  // namespace fwgt::shell
