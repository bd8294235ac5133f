#pragma once

#include <array>
#include <string>

namespace fwgt::dos {
class Dos;
}

namespace fwgt::config {

/// The extension restrictions: ten slots and the number of them in effect.
struct Restrictions {
  static constexpr int kSlots = 10;
  std::array<std::string, kSlots> slots;  // slot 1 is slots[0]
  int count = 0;

  const std::string& at(int n) const { return slots[n - 1]; }
  std::string& at(int n) { return slots[n - 1]; }

  friend bool operator==(const Restrictions&, const Restrictions&) = default;
};

/// The eight settings of setup.fwx and the restriction list, as held in memory.
struct Config {
  std::string log_name;
  std::string log_path;
  long capacity = 0;
  long display_format = 0;          // 1 is "12-Column Format", anything else "Standard"
  std::string sort_by_extension;    // "ENABLED" or "DISABLED"
  std::string backup;               // "YES" or "NO"
  std::string backup_prompting;     // "yes" (ask at each update) or "no"
  long leading_chars = 0;
  Restrictions restrictions;

  bool sort_enabled() const { return sort_by_extension == "ENABLED"; }
  bool twelve_column() const { return display_format == 1; }

  friend bool operator==(const Config&, const Config&) = default;
};

/// Reads setup.fwx into the configuration: eight fields, then up to ten restriction lines;
/// a list of mixed signs leaves no restriction in effect. Run-time errors propagate.
void ReadConfig(dos::Dos& dos, Config& config);
/// Writes setup.fwx anew from the configuration and restrictions 1 to the count.
void WriteConfig(dos::Dos& dos, const Config& config);
/// Reads only the first two lines of setup.fwx: the usage log name and path.
void ReadLogNameAndPath(dos::Dos& dos, Config& config);
/// The name the usage log is opened under: the name alone for an empty path, otherwise the
/// path, a backslash and the name.
std::string FullLogName(const Config& config);

}  // namespace fwgt::config
