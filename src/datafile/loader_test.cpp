/*
 * Steps the indicator through a whole turn and one step more, for both turn lengths, and compares
 * the steps at which a glyph appears with the expected ones.
 */
#include "datafile/loader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "console/console.h"
#include "console/scripted_frontend.h"
#include "dos/dos.h"

namespace fwgt::datafile {
namespace {

using Drawn = std::vector<std::pair<int, char>>;  // step, glyph

TEST(LoaderTest, IndicatorTurnsAQuarterAtATime) {
  console::ScriptedFrontend frontend({});
  console::Console con(frontend);
  dos::Dos d(".", dos::DriveMap{});
  Program p(con, d);
  struct Case {
    int turn;
    Drawn drawn;  // over one turn and one step more
  } cases[] = {
      {316, {{1, '|'}, {80, '/'}, {159, '-'}, {238, '\\'}, {317, '|'}}},  // data files
      {100, {{1, '|'}, {26, '/'}, {51, '-'}, {76, '\\'}, {101, '|'}}},    // the usage log
  };
  for (const Case& c : cases) {
    // Each case must begin at the first step, not where the case before it stopped.
    p.step_counter = 0;
    Drawn drawn;
    for (int step = 1; step <= c.turn + 1; ++step) {
      // A step that draws nothing gives 0 and is left out of the list.
      if (char g = AdvanceIndicator(p, c.turn)) drawn.emplace_back(step, g);
    }
    EXPECT_EQ(c.drawn, drawn) << c.turn;
  }
}

}  // namespace
}  // namespace fwgt::datafile
