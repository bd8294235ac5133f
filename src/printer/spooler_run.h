#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace fwgt::printer {

/// What a spooler's program is waited for: its end (a print command, whose exit status tells
/// whether the job went out), or the end of its output (a listing, whole once it ends).
enum class WaitFor { kExit, kOutputEnd };

/// How a program run within a time bound went.
struct BoundedRun {
  bool started = false;  // the program could be started at all
  bool in_time = false;  // what was waited for came within the bound
  int status = 0;        // its wait status (see waitpid), when it ended in time
  std::string output;    // what it wrote on the descriptor kept, up to the limit
};

/// Runs a program by argument vector (found on PATH), never through a shell, in a process
/// group of its own, with its standard input and its other output on /dev/null and the
/// descriptor `kept` (1 or 2) on a pipe, until what is waited for comes or the bound is
/// over. Then its whole process group is ended, so that nothing it started can hold the
/// program up, and it is reaped. `c_messages` runs it with the messages of the C locale, for
/// an answer that is read rather than shown.
BoundedRun RunWithin(std::vector<std::string> args, int kept, WaitFor wait_for,
                     std::chrono::milliseconds bound, std::size_t limit, bool c_messages = false);

/// A bound as a message names it: "5 seconds", "300 milliseconds".
std::string BoundText(std::chrono::milliseconds bound);

}  // namespace fwgt::printer
