#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/exit_status.h"

namespace fwgt::console {
class Console;
}
namespace fwgt::dos {
class Dos;
}

namespace fwgt::shell {

/// The DOS command tail of the arguments: joined by blanks, leading blanks dropped, the
/// letters a to z in upper case.
std::string CommandTail(int argc, const char* const* argv);

/// True when the command tail asks for the unattended update: "/U" anywhere in it, in
/// either letter case.
bool IsUnattended(std::string_view command_tail);

/// How a run of the program ended, and what standard error is to say about it.
struct Outcome {
  int status = exit_status::kNormalEnd;
  std::string message;  // what ended the run, in words the last screen also showed
  std::string detail;   // what no screen said: the file and the cause
  /// Run-time errors that sent an operation back to the main menu, each with its code,
  /// file and cause, and copies an operation could not make (a report not printed); their
  /// screens are gone by the end.
  std::vector<std::string> interrupted;
  /// What no screen said about the run's files on the way (a lock file passed by).
  std::vector<std::string> notes;
  std::string result;          // an unattended update's result line, when it ran to its end
  bool input_ran_out = false;  // a key was needed and none could come
};

/// Runs the program on the console and the DOS layer from its start sequence until it ends,
/// however it ends.
Outcome Run(console::Console& con, dos::Dos& dos, bool unattended);

}  // namespace fwgt::shell
