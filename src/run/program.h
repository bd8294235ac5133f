#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/exit_status.h"
#include "run/config.h"
#include "run/constants.h"
#include "run/filename_table.h"

namespace fwgt::console {
class Console;
}
namespace fwgt::dos {
class Dos;
}

namespace fwgt {

/// The two lists of names the program keeps, each in a data file of its own.
enum class List { kAlphabetical, kExtension };

/// The data file a list is kept in: ALPHA.FWX or EXTEN.FWX.
std::string_view FileOf(List list);
/// The files of a list (see constants.h).
const ListFiles& FilesOf(List list);
/// The name the usage log is opened under: the name alone for an empty path, otherwise the
/// path and the name joined with a backslash, or with "/" for a Linux path.
std::string FullLogName(const Config& config);

/// What every operation needs, and the two layers they talk to. One object for the whole run,
/// passed by reference; what one step hands the next (the records an operation works on
/// among them) is passed and returned, and what one folder alone needs is kept there.
struct Program {
  Program(console::Console& console, dos::Dos& dos_services) : con(console), dos(dos_services) {}

  console::Console& con;
  dos::Dos& dos;

  bool unattended = false;

  // Read again from setup.fwx at the start of every operation.
  Config config;
};

/// How the program ends: returned by an end that is the run's own (the menu's quit, an
/// unattended update that got through, or that an alert stopped once what it had taken was
/// written) and thrown to the one place in the shell that ends it by an alert or error on
/// the way. Status 0 is a normal end; an alert or error that ended
/// the program gives a non-zero status.
struct ProgramEnd {
  int status = exit_status::kNormalEnd;
  /// What ended the run, for standard error, in words the last screen also showed.
  std::string message = {};
  /// An unattended update that ran to its end: the closing screen shows this count.
  std::optional<long> retrieved = {};
  /// For standard error, what no screen said: the file and the cause (dos::Error::detail).
  std::string detail = {};
};

}  // namespace fwgt
