/*
 * Upper-cases text byte by byte and reads the number a text starts with, both independent of the
 * locale. LeadingNumber handles the sign itself and leaves the digits to std::from_chars.
 */
#include "dos/dos_text.h"

#include <charconv>

namespace fwgt::dos {

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCase(c);
  return out;
}

std::optional<double> LeadingNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    // std::from_chars accepts no leading plus. A second sign fails the digit test below, so "+-5"
    // gives 0.
    text.remove_prefix(1);
  }
  // Keeps "inf" and "nan", which are no DOS numbers, from being taken as numbers.
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return 0.0;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    std::string_view matched(text.data(), end - text.data());
    // from_chars reports too large and too small with the same code and leaves value unset, so the
    // exponent's sign decides: "1e999" gives nothing, "1e-999" gives 0.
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

}  // namespace fwgt::dos

