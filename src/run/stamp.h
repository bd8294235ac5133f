#pragma once

namespace fwgt {

/// A last-entry date and time as data files store them: yymmdd and hhmmss as whole numbers.
struct Stamp {
  long date = 0;
  long time = 0;

  friend bool operator==(const Stamp&, const Stamp&) = default;
};

/// A yymmdd date number as yyyymmdd, so that dates compare across the turn of the century:
/// DOS dates begin in 1980, so 80 to 99 are 1980 to 1999 and 00 to 79 are 2000 to 2079.
/// 0, the date of a data file that has taken no entry yet, stays before every date.
inline long long DayNumber(long date) {
  if (date <= 0) return date;
  return (date / 10000 >= 80 ? 19'000'000LL : 20'000'000LL) + date;
}

/// True when a is a later date and time than b, by the rule of DayNumber.
inline bool IsLater(Stamp a, Stamp b) {
  const long long day_a = DayNumber(a.date);
  const long long day_b = DayNumber(b.date);
  return day_a > day_b || (day_a == day_b && a.time > b.time);
}

/// The later of two last entries.
inline Stamp Later(Stamp a, Stamp b) { return IsLater(b, a) ? b : a; }

}  // namespace fwgt
