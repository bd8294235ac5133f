#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fwgt::dos {

/// The first parallel printer, LPT1: the system printer through "lp -s" or "lpr" (run by
/// argument vector, never through a shell, their own output kept off the screen), or the
/// device or file named by FWGT_LPT1. A default-constructed Printer reaches no printer, so a
/// test never prints by accident.
class Printer {
 public:
  /// Reads FWGT_LPT1 and FWGT_LP_OPTIONS from the environment; without FWGT_LPT1, the
  /// system's print spooler (see SpoolerCommands).
  static Printer FromEnvironment();
  /// A printer that writes to the given device or file (appending).
  static Printer ToDevice(std::filesystem::path device);
  /// A printer reached through the first of these commands that can be started; each is an
  /// argument vector (program found on PATH) to which the file name is added.
  static Printer ToSpooler(std::vector<std::vector<std::string>> commands);

  /// The spooler commands: "lp -s", else "lpr", each with the options that keep a report's
  /// own layout on a queue with a driver (10 characters and 6 lines an inch, no margins of
  /// the printer's own), then the user's own options: user_options split on blanks, each
  /// word one argument.
  static std::vector<std::vector<std::string>> SpoolerCommands(std::string_view user_options);

  /// Sends a file to the printer. Returns an empty text on success, otherwise what failed
  /// in plain words: the spooler's own message where it gave one.
  std::string Print(const std::filesystem::path& file) const;

 private:
  std::string PrintToDevice(const std::filesystem::path& file) const;
  std::string Spool(const std::filesystem::path& file) const;

  std::optional<std::filesystem::path> device_;
  std::vector<std::vector<std::string>> spoolers_;
};

}  // namespace fwgt::dos
