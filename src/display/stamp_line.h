#pragma once

#include <string>

namespace fwgt::display {

/// The "Date of Last Entry: " line of a data file's last-entry date (yymmdd) and time
/// (hhmmss) numbers, as shown at the foot of display pages and in reports.
std::string StampLine(long date_number, long time_number);

/// A time of day on the 12-hour clock as the stamp line and the reports show it: the hour
/// without leading zero (0 and 12 both as 12), two-digit minutes, " a.m." or " p.m.".
std::string TwelveHourTime(long hour, long minutes);

}  // namespace fwgt::display
