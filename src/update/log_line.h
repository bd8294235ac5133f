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

/// A yymmdd date number as yyyymmdd, so that dates compare across the turn of the century:
/// DOS dates begin in 1980, so 80 to 99 are 1980 to 1999 and 00 to 79 are 2000 to 2079.
/// 0, the date of a data file that has taken no entry yet, stays before every date.
long long DayNumber(long date);

/// True when a field of a usage log records a download after the last entry: it is at least
/// 30 characters long, strictly newer than `last`, has "Receive" at positions 20 to 26 and
/// ends in "success".
bool IsNewDownload(std::string_view field, Stamp last);

/// The received file's name in a download field: the text after the first blank at or after
/// position 20, up to the next blank or the end of the field, in upper case.
std::string DownloadName(std::string_view field);

}  // namespace fwgt::update
