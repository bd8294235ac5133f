#pragma once

#include <string>
#include <string_view>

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

/// How a run of the program ended.
struct Outcome {
  int status = 0;
  std::string message;         // for standard error, once the final screen is shown
  bool input_ran_out = false;  // a key was needed and none could come
};

/// Runs the program on the console and the DOS layer from its start sequence until it ends,
/// however it ends.
Outcome Run(console::Console& con, dos::Dos& dos, bool unattended);

}  // namespace fwgt::shell
