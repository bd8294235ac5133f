#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fwgt::dos {

/// A letter a to z in upper case, any other byte as it is: DOS upper-cases nothing else.
constexpr char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with the letters a to z in upper case.
std::string UpperCase(std::string_view text);

/// The number at the start of a text, the way DOS reads a number from text: a sign, then the
/// longest leading part that makes a decimal number; no digits at all make 0. Nothing when
/// the number is too large to hold (a too small one is 0).
std::optional<double> LeadingNumber(std::string_view text);

}  // namespace fwgt::dos
