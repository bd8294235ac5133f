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

}  // namespace
}  // namespace fwgt::console
