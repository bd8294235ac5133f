#include "display/stamp_line.h"

#include <cstdio>
#include <cstdlib>

namespace fwgt::display {
namespace {

// Only the update writes these numbers and it never writes more than six digits; anything
// else (a hand-edited file) keeps its last six digits so the line still fits on row 24.
long SixDigits(long n) { return std::labs(n % 1000000); }

}  // namespace

std::string StampLine(long date_number, long time_number) {
  char date[7];
  std::snprintf(date, sizeof date, "%06ld", SixDigits(date_number));
  std::string line = "Date of Last Entry: ";
  // Month-day-year; only the month loses its leading zero.
  if (date[2] != '0') line += date[2];
  line += date[3];
  line += '-';
  line.append(date + 4, 2);
  line += '-';
  line.append(date, 2);

  const long time = SixDigits(time_number);
  line += " at ";
  line += TwelveHourTime(time / 10000, (time / 100) % 100);
  return line;
}

std::string TwelveHourTime(long hour, long minutes) {
  long shown_hour = hour;
  if (hour == 0) shown_hour = 12;
  if (hour > 12) shown_hour = hour - 12;
  std::string text = std::to_string(shown_hour);
  text += ':';
  text += static_cast<char>('0' + minutes / 10);
  text += static_cast<char>('0' + minutes % 10);
  text += hour < 12 ? " a.m." : " p.m.";
  return text;
}

}  // namespace fwgt::display
