#pragma once

#include <string>

namespace fwgt::console {

/// Ordinary number output: a blank (or the minus sign) before the digits and a blank after
/// them, so 5 gives " 5 " and -5 gives "-5 ".
std::string NumberOut(long long n);
/// A number turned into text inside a message: " 5", "-5".
std::string NumberText(long long n);
/// Only the digits (and a minus sign for a negative number): "5", "-5".
std::string NumberDigits(long long n);

}  // namespace fwgt::console
