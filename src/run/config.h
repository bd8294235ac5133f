#pragma once

#include <array>
#include <string>
#include <string_view>

namespace fwgt {

/// The highest data file capacity: the setup screen takes no more, and no operation runs on
/// a setup.fwx that asks for more.
inline constexpr long kMaxCapacity = 9999;

/// The words setup.fwx holds for the three yes-or-no settings, as the program writes them.
/// Only these exact words turn a setting on (sorting, back-up) or spare the back-up question.
inline constexpr std::string_view kSortEnabled = "ENABLED";
inline constexpr std::string_view kSortDisabled = "DISABLED";
inline constexpr std::string_view kBackupYes = "YES";
inline constexpr std::string_view kBackupNo = "NO";
inline constexpr std::string_view kAskBackupNameYes = "yes";
inline constexpr std::string_view kAskBackupNameNo = "no";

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
  std::string sort_by_extension;  // kSortEnabled or kSortDisabled
  std::string backup;             // kBackupYes or kBackupNo
  std::string backup_prompting;   // kAskBackupNameYes (ask at each update) or kAskBackupNameNo
  long leading_chars = 0;
  Restrictions restrictions;

  bool sort_enabled() const { return sort_by_extension == kSortEnabled; }
  bool backup_enabled() const { return backup == kBackupYes; }
  /// False only for kAskBackupNameNo: any other word asks for the back-up name each time.
  bool asks_backup_name() const { return backup_prompting != kAskBackupNameNo; }
  bool twelve_column() const { return display_format == 1; }

  friend bool operator==(const Config&, const Config&) = default;
};

}  // namespace fwgt
