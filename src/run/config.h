#pragma once

#include <array>
#include <string>

namespace fwgt {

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
  long display_format = 0;        // 1 is "12-Column Format", anything else "Standard"
  std::string sort_by_extension;  // "ENABLED" or "DISABLED"
  std::string backup;             // "YES" or "NO"
  std::string backup_prompting;   // "yes" (ask at each update) or "no"
  long leading_chars = 0;
  Restrictions restrictions;

  bool sort_enabled() const { return sort_by_extension == "ENABLED"; }
  bool twelve_column() const { return display_format == 1; }

  friend bool operator==(const Config&, const Config&) = default;
};

}  // namespace fwgt
