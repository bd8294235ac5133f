/*
 * Upper-cases a copy, one character at a time, with the single-character overload.
 */
#include "console/text.h"

namespace fwgt::console {

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperCase(c);
  return out;
}

}  // namespace fwgt::console
