#pragma once

#include <string>
#include <string_view>

namespace fwgt::console {

/// A letter a to z in upper case, any other byte as it is: DOS upper-cases nothing else.
constexpr char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The text with the letters a to z in upper case.
std::string UpperCase(std::string_view text);

}  // namespace fwgt::console
