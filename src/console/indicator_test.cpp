#include "console/indicator.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "scripted_frontend.h"

namespace fwgt::console {
namespace {

using testing::ScriptedFrontend;

using Drawn = std::vector<std::pair<int, char>>;  // step, glyph

// Steps the indicator `steps` times and notes each step that changed the glyph's cell.
Drawn Turn(Console& con, Indicator& indicator, const Indicator::Place& place, int steps) {
  Drawn drawn;
  for (int step = 1; step <= steps; ++step) {
    con.Locate(place.row, place.column);
    con.Print(" ");
    indicator.Step();
    const char cell = con.screen().At(place.row, place.column).ch;
    if (cell != ' ') drawn.emplace_back(step, cell);
  }
  return drawn;
}

TEST(IndicatorTest, TurnsAQuarterAtATimeAtItsPlace) {
  struct Case {
    Indicator::Place place;
    Drawn drawn;  // over one turn and one step more
  } cases[] = {
      {{3, 13, 316}, {{1, '|'}, {80, '/'}, {159, '-'}, {238, '\\'}, {317, '|'}}},  // data files
      {{24, 13, 316}, {{1, '|'}, {80, '/'}, {159, '-'}, {238, '\\'}, {317, '|'}}},
      {{3, 13, 104}, {{1, '|'}, {27, '/'}, {53, '-'}, {79, '\\'}, {105, '|'}}},       // search pass
      {{4, 1, 100, true}, {{1, '|'}, {26, '/'}, {51, '-'}, {76, '\\'}, {101, '|'}}},  // the log
  };
  for (const Case& c : cases) {
    ScriptedFrontend frontend({});
    Console con(frontend);
    Indicator indicator(con);
    indicator.Start(c.place);
    EXPECT_EQ(c.drawn, Turn(con, indicator, c.place, c.place.turn + 1)) << c.place.turn;
  }
}

// The counter is one for the run: a screen that carries it on goes on from the last step,
// one that starts it begins at the first; a counter beyond a shorter turn begins it anew.
TEST(IndicatorTest, CarriesTheCounterOnOrStartsItAfresh) {
  ScriptedFrontend frontend({});
  Console con(frontend);
  Indicator indicator(con);
  const Indicator::Place load{3, 13, 316};
  indicator.Start(load);
  Turn(con, indicator, load, 200);
  EXPECT_EQ((Drawn{{38, '\\'}}), Turn(con, indicator, load, 100));  // steps 201 to 300
  const Indicator::Place log{3, 40, 100, true};
  indicator.CarryOn(log);
  EXPECT_EQ((Drawn{{1, '|'}}), Turn(con, indicator, log, 25));  // 300 is past a turn of 100
  indicator.CarryOn(load);
  EXPECT_EQ((Drawn{{55, '/'}}), Turn(con, indicator, load, 60));  // on from step 25
  indicator.Start(load);
  EXPECT_EQ((Drawn{{1, '|'}}), Turn(con, indicator, load, 2));
}

// Where the cursor is left after each step, for a glyph written with and without a new line.
TEST(IndicatorTest, LeavesTheCursorAtThePlaceOrAfterTheGlyph) {
  for (bool ends_line : {false, true}) {
    ScriptedFrontend frontend({});
    Console con(frontend);
    Indicator indicator(con);
    indicator.Start({5, 20, 100, ends_line});
    con.Locate(1, 1);
    indicator.Step();  // "|"
    EXPECT_EQ(ends_line ? 6 : 5, con.Row());
    EXPECT_EQ(ends_line ? 1 : 21, con.Column());
    indicator.Step();  // back to the place
    EXPECT_EQ(5, con.Row());
    EXPECT_EQ(20, con.Column());
    // Between glyphs the cursor is not placed again, so what the caller drew stays the
    // starting point of what it draws next.
    con.Locate(10, 1);
    indicator.Step();
    EXPECT_EQ(10, con.Row());
    EXPECT_EQ(1, con.Column());
    EXPECT_EQ('|', con.screen().At(5, 20).ch);
  }
}

// Many steps at once leave the screen and the cursor as the same steps one by one, also where
// the caller draws between them and where the counter is carried on from a longer turn.
TEST(IndicatorTest, StepsAtOnceDrawAsStepsOneByOne) {
  const Indicator::Place load{3, 13, 316};
  const Indicator::Place places[] = {load, {4, 1, 100, true}, {3, 13, 104}, {5, 5, 1}, {5, 5, 3}};
  for (const Indicator::Place& place : places) {
    ScriptedFrontend one_frontend({}), bulk_frontend({});
    Console one_con(one_frontend), bulk_con(bulk_frontend);
    Indicator one(one_con), bulk(bulk_con);
    one.Start(load);
    bulk.Start(load);
    for (int i = 0; i < 250; ++i) one.Step();
    bulk.Steps(250);
    one.CarryOn(place);
    bulk.CarryOn(place);
    unsigned seed = 7;
    for (int chunk = 0; chunk < 60; ++chunk) {
      seed = seed * 1103515245 + 12345;
      const long n = (seed >> 16) % 90;
      for (long i = 0; i < n; ++i) one.Step();
      bulk.Steps(n);
      ASSERT_EQ(one_con.Row(), bulk_con.Row()) << place.turn << " chunk " << chunk;
      ASSERT_EQ(one_con.Column(), bulk_con.Column()) << place.turn << " chunk " << chunk;
      for (int column = 1; column <= 80; ++column) {
        ASSERT_EQ(one_con.screen().At(place.row, column).ch,
                  bulk_con.screen().At(place.row, column).ch);
      }
      if (seed % 3 == 0) {  // the caller draws between two steps
        for (Console* con : {&one_con, &bulk_con}) {
          con->Locate(10, 1 + static_cast<int>(seed % 40));
          con->Print("x");
        }
      }
    }
  }
}

// Runs of many turns at once (a buffer of the usage log between two downloads) leave the
// whole screen and the cursor as the steps one by one, at row 25 too, where each glyph's
// new line scrolls the screen.
TEST(IndicatorTest, ManyTurnsAtOnceDrawAsStepsOneByOne) {
  const Indicator::Place places[] = {
      {3, 31, 100, true}, {25, 1, 100, true}, {25, 80, 4}, {3, 13, 316}, {5, 5, 1}};
  for (const Indicator::Place& place : places) {
    ScriptedFrontend one_frontend({}), bulk_frontend({});
    Console one_con(one_frontend), bulk_con(bulk_frontend);
    Indicator one(one_con), bulk(bulk_con);
    for (Console* con : {&one_con, &bulk_con}) {
      for (int row = 1; row <= 25; ++row) {
        con->Locate(row, 1);
        con->Print("row " + std::to_string(row));
      }
    }
    // Carried on from a longer turn first, then from the middle of its own, and at the end
    // carried on to the longer turn again, where the counter's own value shows.
    const Indicator::Place longer{3, 13, 316};
    one.Start(longer);
    bulk.Start(longer);
    for (int i = 0; i < 250; ++i) one.Step();
    bulk.Steps(250);
    one.CarryOn(place);
    bulk.CarryOn(place);
    for (const long n : {1234L, 37L, 200L, 5001L, 199L, -1L, 500L}) {
      if (n < 0) {
        one.CarryOn(longer);
        bulk.CarryOn(longer);
        continue;
      }
      for (long i = 0; i < n; ++i) one.Step();
      bulk.Steps(n);
      ASSERT_EQ(one_con.screen().ToText(), bulk_con.screen().ToText()) << place.row << " " << n;
      ASSERT_EQ(one_con.Row(), bulk_con.Row()) << place.row << " " << n;
      ASSERT_EQ(one_con.Column(), bulk_con.Column()) << place.row << " " << n;
    }
  }
}

}  // namespace
}  // namespace fwgt::console
