#include "console/number_format.h"

namespace fwgt::console {

std::string NumberOut(long long n) { return NumberText(n) + " "; }

std::string NumberText(long long n) { return n < 0 ? NumberDigits(n) : " " + NumberDigits(n); }

std::string NumberDigits(long long n) { return std::to_string(n); }

}  // namespace fwgt::console
