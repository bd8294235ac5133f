#include "datafile/indicator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace fwgt::datafile {
namespace {

using Drawn = std::vector<std::pair<int, char>>;  // step, glyph

TEST(IndicatorTest, TurnsAQuarterAtATime) {
  struct Case {
    int turn;
    Drawn drawn;  // over one turn and one step more
  } cases[] = {
      {316, {{1, '|'}, {80, '/'}, {159, '-'}, {238, '\\'}, {317, '|'}}},  // data files
      {100, {{1, '|'}, {26, '/'}, {51, '-'}, {76, '\\'}, {101, '|'}}},    // the usage log
  };
  for (const Case& c : cases) {
    Indicator indicator;
    Drawn drawn;
    for (int step = 1; step <= c.turn + 1; ++step) {
      if (char g = indicator.Advance(c.turn)) drawn.emplace_back(step, g);
    }
    EXPECT_EQ(c.drawn, drawn) << c.turn;
  }
}

}  // namespace
}  // namespace fwgt::datafile
