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
/// Code page 437 text for a printer that reads UTF-8: the letters as the screen shows them,
/// the line ends, page breaks and other control bytes kept as the controls they are.
std::string Cp437TextToUtf8(std::string_view bytes);

/// Turns a name from outside (a usage-log line, a command-line argument, keys from a pipe)
/// into the DOS letters the data files keep, in place. Text that is valid UTF-8 and holds a
/// character beyond ASCII was written by a Linux program or typed in a UTF-8 shell: each
/// character becomes its code page 437 byte (é 0x82, ñ 0xA4). Any other text is code page
/// 437 already, as the DOS program wrote it, and stays byte for byte, so a name reaches the
/// same bytes whichever way it came. Returns false when a character has no code page 437
/// form; "?" stands for it then.
bool ToDosLetters(std::string& text);

/// A name from outside as the text screen can show it: each character of text that is valid
/// UTF-8 as the code page 437 byte whose glyph it is (the glyph of a control byte too: ☺,
/// →), any other as "<U+65E5>". Text that is not UTF-8 is the DOS bytes it is already.
std::string ScreenLetters(std::string_view text);

/// True when the user's locale (its character type) writes UTF-8; text for the terminal or
/// a pipe then goes out as UTF-8, else as the DOS bytes it is.
bool LocaleIsUtf8();

}  // namespace fwgt::console
