#include "console/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fwgt::console {

std::string NumberOut(long long n) { return NumberText(n) + " "; }

std::string NumberText(long long n) { return n < 0 ? NumberDigits(n) : " " + NumberDigits(n); }

std::string NumberDigits(long long n) { return std::to_string(n); }

long WholeNumber(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = std::numeric_limits<int>::max();
  return static_cast<long>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

std::optional<double> LeadingNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Keeps "inf" and "nan", which are no DOS numbers, from being taken as numbers.
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return 0.0;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    std::string_view matched(text.data(), end - text.data());
    std::size_t e = matched.find_first_of("eE");
    if (e == std::string_view::npos || e + 1 >= matched.size() || matched[e + 1] != '-') {
      return std::nullopt;
    }
    value = 0;
  } else if (ec != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

}  // namespace fwgt::console
