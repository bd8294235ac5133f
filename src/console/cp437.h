#pragma once

#include <string>
#include <string_view>

namespace fwgt::console {

/// The Unicode character that a code page 437 byte shows as on the text screen.
char32_t Cp437ToUnicode(unsigned char byte);
/// The code page 437 byte showing a Unicode character, or -1 when there is none.
int UnicodeToCp437(char32_t u);
/// Writes the UTF-8 form of a character of the Basic Multilingual Plane to out; returns its
/// length. Allocates nothing, so it may be used while a signal is handled.
int EncodeUtf8(char32_t u, char out[4]);
/// Code page 437 text as the UTF-8 text that shows the same glyphs.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace fwgt::console
