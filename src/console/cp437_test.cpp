#include "console/cp437.h"

#include <gtest/gtest.h>

namespace fwgt::console {
namespace {

// Typed characters are mapped back through the same table, so no glyph may appear twice.
TEST(Cp437Test, UpperHalfMapsBackToItsByte) {
  for (int byte = 0x80; byte < 0x100; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(byte, UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(byte))));
  }
  EXPECT_EQ(-1, UnicodeToCp437(U'\u20AC'));  // the euro sign has no byte
}

TEST(Cp437Test, Utf8Text) {
  EXPECT_EQ("Ab ", Cp437ToUtf8(std::string_view("Ab\0", 3)));
  EXPECT_EQ("\u00C7\u00E9\u2593\u00A0\u2302\u263A", Cp437ToUtf8("\x80\x82\xb2\xff\x7f\x01"));
}

// A name reaches the same bytes from a Linux program's UTF-8 as from the DOS program's code
// page 437; text that is not valid UTF-8 is the DOS program's and stays as it is.
// A log's name as the screen can show it: its letters where the screen has a glyph for them,
// control glyphs among them, the others by their number.
TEST(Cp437Test, ScreenLettersOfANameFromOutside) {
  EXPECT_EQ("<U+65E5><U+672C>.ZIP", ScreenLetters("\u65e5\u672c.ZIP"));
  EXPECT_EQ(
      "A\x1a"
      "B.ZIP \x82\x7f\x01",
      ScreenLetters("A\u2192B.ZIP \u00e9\u2302\u263a"));
  EXPECT_EQ("CAF\x82.ZIP", ScreenLetters("CAF\x82.ZIP"));  // DOS bytes already
}

// A report for a printer that reads UTF-8 keeps its line ends and page breaks as they are.
TEST(Cp437Test, Utf8TextForAPrinter) {
  EXPECT_EQ("CAF\u00E9.ZIP STRA\u00DFE\r\n\f\t\u2302", Cp437TextToUtf8("CAF\x82.ZIP STRA\xE1"
                                                                       "E\r\n\f\t\x7f"));
}

TEST(Cp437Test, NamesFromOutside) {
  const struct Case {
    std::string_view bytes;
    std::string_view text;
    bool complete;
  } cases[] = {
      {"CAF\xC3\xA9.ZIP", "CAF\x82.ZIP", true},            // é
      {"NI\xC3\xB1O.ZIP", "NI\xA4O.ZIP", true},            // ñ
      {"M\xC3\xBCSLI.ZIP", "M\x81SLI.ZIP", true},          // ü
      {"\xC3\x89\xC3\x91\xC3\x9C", "\x90\xA5\x9A", true},  // É Ñ Ü
      {"CAF\x82.ZIP", "CAF\x82.ZIP", true},                // the DOS program's bytes
      {"NI\xA4O.ZIP", "NI\xA4O.ZIP", true},
      {"M\x81SLI.ZIP", "M\x81SLI.ZIP", true},
      {"PLAIN.ZIP", "PLAIN.ZIP", true},
      {"\xE2\x94\x9C", "\xC3", true},                     // a glyph of the upper half
      {"\xE6\x97\xA5\xE6\x9C\xAC.ZIP", "??.ZIP", false},  // no DOS letter
      {"EURO\xE2\x82\xAC", "EURO?", false},
      {"\xF0\x9F\x98\x80", "?", false},  // beyond the BMP
      {"CAF\xC3", "CAF\xC3", true},      // cut short: not UTF-8
      // Overlong forms, which spell a character in more bytes than it needs: each is the DOS
      // program's bytes, never the character.
      {"\xC0\xA9", "\xC0\xA9", true},                  // ")" in two bytes
      {"\xE0\x80\xA9", "\xE0\x80\xA9", true},          // ")" in three
      {"\xE0\x9F\xBF", "\xE0\x9F\xBF", true},          // U+07FF, the last of two, in three
      {"\xF0\x80\x80\xA9", "\xF0\x80\x80\xA9", true},  // ")" in four
      {"\xF0\x8F\xBF\xBF", "\xF0\x8F\xBF\xBF", true},  // U+FFFF, the last of three, in four
      {"\xED\xA0\x80", "\xED\xA0\x80", true},          // a surrogate
      {"\xC3\xA9\x82", "\xC3\xA9\x82", true},          // UTF-8 and a DOS byte: DOS's
  };
  for (const Case& c : cases) {
    std::string text(c.bytes);
    EXPECT_EQ(c.complete, ToDosLetters(text)) << c.bytes;
    EXPECT_EQ(c.text, text) << c.bytes;
  }
}

}  // namespace
}  // namespace fwgt::console
