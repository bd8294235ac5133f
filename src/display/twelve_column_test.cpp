/*
 * Runs a table of names through MakeSlot and TwelveColumnForm and compares the whole
 * twelve-character result, trailing blanks included.
 */
#include "display/twelve_column.h"

#include <gtest/gtest.h>

namespace fwgt::display {
namespace {

// FILE.ZI has 7 characters, so 13 - 7 = 6 blanks replace the dot; the blank in the tenth place is
// then dropped.
TEST(TwelveColumnFormTest, ExtensionsStartInTheTenthCharacter) {
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {
      {"FILE.ZIP", "FILE     ZIP"},
      {"FILE.ZI", "FILE     ZI "},
      {"FILE.Z", "FILE     Z  "},
      {"FILE.", "FILE        "},
      {"A.B", "A        B  "},
      {"ABCDEFGH.ZIP", "ABCDEFGH ZIP"},
      {"README", "README      "},
      {"", "            "},
      // Names that are not of the 8.3 form keep the same steps.
      {".ZIP", "         ZIP"},
      {"ABCDEFGHIJ.Z", "ABCDEFGHIJ Z"},
      {"A.B.C", "A        B.C"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.shown, std::string(View(TwelveColumnForm(MakeSlot(c.stored))))) << c.stored;
  }
}

}  // namespace
}  // namespace fwgt::display
