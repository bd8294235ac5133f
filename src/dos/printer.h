#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace fwgt::dos {

/// The first parallel printer, LPT1: the system printer through "lp -s" or "lpr" (run by
/// argument vector, never through a shell, their own output kept off the screen), or the
/// device or file named by FWGT_LPT1.
class Printer {
 public:
  /// Reads FWGT_LPT1 from the environment.
  static Printer FromEnvironment();
  /// A printer that writes to the given device or file (appending).
  static Printer ToDevice(std::filesystem::path device);

  /// Sends a file to the printer. Returns an empty text on success, otherwise the DOS-style
  /// failure line to show (e.g. when no printer is reachable).
  std::string Print(const std::filesystem::path& file) const;

 private:
  std::optional<std::filesystem::path> device_;
};

}  // namespace fwgt::dos
