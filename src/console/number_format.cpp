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

// Worked out from the truncated number, in a few instructions of the processor's own: the
// program needs nothing of the maths library.
long WholeNumber(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = std::numeric_limits<int>::max();
  value = std::clamp(value, -kLimit, kLimit);
  long whole = static_cast<long>(value);
  const double fraction = value - static_cast<double>(whole);  // exact at this size
  // To the nearest whole number, a half to the even one, as the processor rounds.
  if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
  if (fraction < -0.5 || (fraction == -0.5 && whole % 2 != 0)) --whole;
  return whole;
}

double RoundDown(double value) {
  // From 2^52 up every double is whole (or infinite); NaN is no number to round.
  if (!(std::abs(value) < 0x1p52)) return value;
  const double whole = static_cast<double>(static_cast<long long>(value));
  return whole > value ? whole - 1 : whole;
}

}  // namespace fwgt::console
