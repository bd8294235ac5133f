#include "console/word_wrap.h"

#include <gtest/gtest.h>

namespace fwgt::console {
namespace {

TEST(WordWrapTest, BreaksAtBlanksAndNeverInsideAWord) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string_view text;
    std::size_t width;
    std::size_t indent;
    Lines lines;
  } cases[] = {
      {"", 10, 0, {}},
      {"   ", 10, 0, {}},
      {"one two", 10, 0, {"one two"}},
      {"one two three", 7, 0, {"one two", "three"}},
      // Blanks inside a line stay as they were, those at a break go.
      {"Done.  Next   words", 11, 0, {"Done.  Next", "words"}},
      {"  3    meaning of it", 14, 7, {"  3    meaning", "       of it"}},
      // A word longer than a line is not cut.
      {"a /a/very/long/path/ALPHA.BAK: denied", 10, 2,
       {"a", "  /a/very/long/path/ALPHA.BAK:", "  denied"}},
      {"exactly ten", 11, 0, {"exactly ten"}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, WrapAtWords(c.text, c.width, c.indent)) << c.text;
}

}  // namespace
}  // namespace fwgt::console
