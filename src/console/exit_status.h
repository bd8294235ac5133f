#pragma once

// The program's exit statuses, each named once and used by name. They stand in console/
// because the terminal front end's signal handler ends the program with two of them, and
// every folder that ends a run may include console/.

#include <string_view>

namespace fwgt::exit_status {

inline constexpr int kNormalEnd = 0;
inline constexpr int kStopped = 1;
inline constexpr int kCannotStart = 2;
inline constexpr int kInputRanOut = 3;
inline constexpr int kReportFailed = 4;
inline constexpr int kDataFilesBusy = 5;
inline constexpr int kBackupNotMade = 6;
inline constexpr int kInternalError = 70;
inline constexpr int kInterrupted = 130;  // 128 + SIGINT, as a shell reports it
inline constexpr int kTerminated = 143;   // 128 + SIGTERM

/// One exit status and what it means, as `fwgt --help` lists it.
struct Meaning {
  int status;
  std::string_view text;
};

/// Every status above, in order; `fwgt --help` prints its list from this table, and the man
/// page lists the same numbers.
inline constexpr Meaning kMeanings[] = {
    {kNormalEnd,
     "a normal end, also a Quit after errors that sent an operation back to the menu "
     "(standard error tells them as met earlier in the run)"},
    {kStopped,
     "an alert or run-time error ended the run, or standard output could not be written"},
    {kCannotStart,
     "the program could not start (an unknown option, a terminal that cannot show its "
     "screens, the menu's output not on a terminal)"},
    {kInputRanOut,
     "a key was needed but none could come (standard input had run out, or /U could not "
     "show its question)"},
    {kReportFailed, "an error arose while reporting one"},
    {kDataFilesBusy,
     "another copy of fwgt kept the data files locked, or on a network file system no lock "
     "reaching the other machines could be had; nothing was changed"},
    {kBackupNotMade, "an update was made but a back-up copy could not be"},
    {kInternalError, "an internal error stopped the program; standard error names it"},
    {kInterrupted, "interrupted by Ctrl-C"},
    {kTerminated, "interrupted by SIGTERM"},
};

/// What `fwgt --search` ends with; it never starts a run, so it has statuses of its own.
inline constexpr int kSearchFound = 0;      // the name itself is recorded (a wildcard: matched)
inline constexpr int kSearchNoneFound = 1;  // only neighbours qualify, or nothing
inline constexpr int kSearchRefused = 2;    // the argument was refused or a file unreadable

}  // namespace fwgt::exit_status
