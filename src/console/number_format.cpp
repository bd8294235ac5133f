/*
 * Builds each number text from the shorter form, and rounds doubles into the int range.
 */
#include "console/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fwgt::console {

std::string NumberOut(long long n) { return NumberText(n) + " "; }

std::string NumberText(long long n) {
  return n < 0 ? NumberDigits(n) : NumberDigits(n).insert(0, 1, ' ');
}

std::string NumberDigits(long long n) { return std::to_string(n); }

long WholeNumber(double value) {
  // NaN would pass through the clamp, and its conversion to long is undefined.
  if (std::isnan(value)) return 0;
  constexpr double kLimit = std::numeric_limits<int>::max();
  // Ties go to even in the default rounding mode: 2.5 gives 2.
  return static_cast<long>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

}  // namespace fwgt::console
