#pragma once

#include <string>

namespace fwgt::display {

/// The "Date of Last Entry: " line of a data file's last-entry date (yymmdd) and time
/// (hhmmss) numbers, as shown at the foot of display pages and in reports.
std::string StampLine(long date_number, long time_number);

}  // namespace fwgt::display
