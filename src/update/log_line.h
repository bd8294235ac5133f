#pragma once

#include <string>
#include <string_view>

#include "run/stamp.h"

namespace fwgt::update {

/// Reads a short text as a number the way the log's date and time are read: blanks are
/// ignored, reading stops at the first other character that is not a digit.
long DigitsValue(std::string_view text);

/// The time (positions 1-2, 4-5, 7-8) and date (16-17, 10-11, 13-14) of a field of at least
/// 17 characters.
Stamp StampOf(std::string_view field);

/// The last entry's date and time in the form a field's are compared with: made once for a
/// whole reading of the log, not again for each of its fields.
struct Since {
  explicit Since(Stamp last) : day(DayNumber(last.date)), time(last.time) {}
  long long day;
  long time;
};

/// The earlier of two last entries: what is not after it is after neither.
inline Since Earlier(const Since& a, const Since& b) {
  return a.day < b.day || (a.day == b.day && a.time < b.time) ? a : b;
}

/// True when a field of a usage log records a successful download: it is at least 30
/// characters long, has "Receive" at positions 20 to 26 and ends in "success". `field` is
/// the field as kept (its first 255 characters) and `end` its last characters as it stood in
/// the log, so that a longer line counts by its own end. Inline: every field of a long log
/// is tested.
inline bool IsDownload(std::string_view field, std::string_view end) {
  return field.size() >= 30 && field.substr(19, 7) == "Receive" && end.ends_with("success");
}

/// IsDownload for a field that was not cut.
inline bool IsDownload(std::string_view field) { return IsDownload(field, field); }

/// A field that IsDownload accepts, with its date read once for comparing with more than one
/// last entry; its time is read only where the days are equal.
class Download {
 public:
  explicit Download(std::string_view field);
  std::string_view field() const { return field_; }
  /// True when the field's date and time are strictly newer than `since`.
  bool IsAfter(const Since& since) const;

 private:
  std::string_view field_;
  long long day_;
};

/// The received file's name in a download field: the text after the first blank at or after
/// position 20, up to the next blank or the end of the field, in upper case.
std::string DownloadName(std::string_view field);

}  // namespace fwgt::update
