/*
 * Translates text between the bytes of the DOS screen's character set and Unicode, with one glyph
 * table serving both directions: indexed by byte on the way out, searched for the code point on
 * the way back. Output to UTF-8 takes one byte at a time and cannot fail. Input in UTF-8 is
 * decoded one sequence at a time, and a single invalid sequence makes the caller keep the whole
 * text as it came. The locale check at the end shares nothing with the table, but it changes the
 * character type setting for the whole process.
 */
#include "console/cp437.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <utility>

namespace fwgt::console {

namespace {

// The glyphs of the text screen's character set. The control bytes have glyphs of their own
// on that screen; showing them as glyphs also keeps stray control bytes (say from a usage
// log) from ever reaching a terminal as control codes. Byte 0 shows as a blank.
constexpr std::array<char32_t, 256> kGlyphs{{
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
}};

// Reads the UTF-8 sequence at text[at] into u and moves at past it; false when no valid
// one (shortest form, no surrogate, at most U+10FFFF) begins there.
bool NextUtf8(std::string_view text, std::size_t& at, char32_t& u) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    u = lead;
    ++at;
    return true;
  }
  // Leads 0x80 to 0xC1 match no branch: they are continuation bytes or could only begin an
  // overlong form.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, u = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    // For example E2 96 91 starts with u = 2, then becomes 0x96 and finally 0x2591.
    length = 3, u = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, u = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  // Needs at to lie inside the text, or the subtraction would wrap round.
  if (text.size() - at < length) return false;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return false;
    u = u << 6 | (next & 0x3F);
  }
  // The lead byte alone does not rule out every bad form: E0 9F BF decodes to 0x7FF, below the
  // least of 0x800, and is refused. On failure at has not moved, though u may hold a partial
  // value.
  if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
  at += length;
  return true;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) { return kGlyphs[byte]; }

// Searches only the upper half, so the glyphs of control bytes, such as U+263A, give -1 and never
// turn into a control byte. U+00E9 gives 0x82.
int UnicodeToCp437(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  for (int byte = 0x80; byte < 0x100; ++byte) {
    if (kGlyphs[byte] == u) return byte;
  }
  return -1;
}

// Returns the number of bytes written, with no terminating zero. The longest form here is three
// bytes, which reaches U+FFFF and so covers the whole glyph table.
int EncodeUtf8(char32_t u, char out[4]) {
  if (u < 0x80) {
    out[0] = static_cast<char>(u);
    return 1;
  }
  if (u < 0x800) {
    out[0] = static_cast<char>(0xC0 | (u >> 6));
    out[1] = static_cast<char>(0x80 | (u & 0x3F));
    return 2;
  }
  out[0] = static_cast<char>(0xE0 | (u >> 12));
  out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (u & 0x3F));
  return 3;
}

namespace {

std::string ToUtf8(std::string_view bytes, bool keep_controls) {
  std::string text;
  text.reserve(bytes.size());
  char utf8[4];
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Keeps line ends and tabs working as such in running text; 0x7F is still shown as its glyph.
    if (keep_controls && byte < 0x20) {
      text += c;
    } else {
      text.append(utf8, EncodeUtf8(Cp437ToUnicode(byte), utf8));
    }
  }
  return text;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) { return ToUtf8(bytes, false); }

std::string Cp437TextToUtf8(std::string_view bytes) { return ToUtf8(bytes, true); }

// Returns false when some letter has no DOS byte; text is then still replaced, with "?" for each
// such letter.
bool ToDosLetters(std::string& text) {
  // Most names are ASCII, which every way of writing spells alike.
  const auto beyond_ascii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  if (std::none_of(text.begin(), text.end(), beyond_ascii)) return true;
  std::string letters;
  letters.reserve(text.size());
  bool complete = true;
  for (std::size_t at = 0; at < text.size();) {
    char32_t u = 0;
    // The result is built apart from text, so an invalid sequence even at the very end leaves text
    // untouched, and that counts as complete.
    if (!NextUtf8(text, at, u)) return true;
    const int byte = UnicodeToCp437(u);
    if (byte < 0) complete = false;
    letters += byte < 0 ? '?' : static_cast<char>(byte);
  }
  text = std::move(letters);
  return complete;
}

std::string ScreenLetters(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    char32_t u = 0;
    if (!NextUtf8(text, at, u)) return std::string(text);
    if (u < 0x80) {
      shown += static_cast<char>(u);
      continue;
    }
    // Unlike UnicodeToCp437, this also finds the glyphs of control bytes: U+263A becomes byte 1.
    const auto glyph = std::find(kGlyphs.begin() + 1, kGlyphs.end(), u);
    if (glyph != kGlyphs.end()) {
      shown += static_cast<char>(glyph - kGlyphs.begin());
      continue;
    }
    // The longest code, "<U+10FFFF>", takes 11 bytes with its terminator.
    char code[16];
    std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(u));
    shown += code;
  }
  return shown;
}

bool LocaleIsUtf8() {
  // Only the character type follows the user's locale: number reading and writing elsewhere
  // must keep the decimal point.
  std::setlocale(LC_CTYPE, "");
  // Must follow setlocale, since a program starts in the "C" locale whatever the user's settings
  // are.
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

}  // namespace fwgt::console
