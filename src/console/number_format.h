#pragma once

#include <string>
#include <string_view>

namespace fwgt::console {

/// Ordinary number output: a blank (or the minus sign) before the digits and a blank after
/// them, so 5 gives " 5 " and -5 gives "-5 ".
std::string NumberOut(long long n);
/// A number turned into text inside a message: " 5", "-5".
std::string NumberText(long long n);
/// Only the digits (and a minus sign for a negative number): "5", "-5".
std::string NumberDigits(long long n);

/// A number field as the whole number the program keeps: the nearest whole number, taken
/// into the range of a DOS long integer first, so a hand-edited value can never overflow;
/// text that was no number (NaN) gives 0.
long WholeNumber(double value);

}  // namespace fwgt::console
