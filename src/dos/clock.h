#pragma once

#include <functional>

namespace fwgt::dos {

/// A date and time of day as the DOS clock gives it.
struct DateTime {
  int year = 1980;  // four digits
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// The system clock, behind one function so that tests can fix it.
using Clock = std::function<DateTime()>;

/// The host's local date and time.
DateTime SystemNow();

}  // namespace fwgt::dos
