#include "console/indicator.h"

#include <algorithm>
#include <string_view>

namespace fwgt::console {

namespace {

// The glyph drawn at step `step` (1 to `turn`) of a turn of `turn` steps, or 0 for none.
char GlyphAt(int step, int turn) {
  const int offset = step - 1;
  if (offset == 0) return '|';
  if (offset == turn / 4) return '/';
  if (offset == turn / 2) return '-';
  if (offset == 3 * turn / 4) return '\\';
  return 0;
}

// How many steps from `step` the next glyph is drawn, 1 when the next step draws one.
int StepsToNextGlyph(int step, int turn) {
  // Past a full turn, or carried on from a longer one, the next step begins the turn again.
  if (step >= turn) return 1;
  const int offset = step - 1;  // of the last step; -1 before the first
  for (const int glyph : {0, turn / 4, turn / 2, 3 * turn / 4}) {
    if (glyph > offset) return glyph - offset;
  }
  return turn - offset;
}

}  // namespace

void Indicator::Step() {
  // Past a full turn, or carried on from a longer one, the counter begins the turn again.
  if (++step_ > place_.turn) step_ = 1;
  const char glyph = GlyphAt(step_, place_.turn);
  // Placing only around a glyph leaves the cursor, step by step, where placing at every
  // step would, without touching the screen on the other steps.
  if (glyph != 0 || away_) con_.Locate(place_.row, place_.column);
  away_ = glyph != 0;
  if (glyph == 0) return;
  const std::string_view text(&glyph, 1);
  if (place_.glyph_ends_line) {
    con_.PrintLine(text);
  } else {
    con_.Print(text);
  }
}

void Indicator::Steps(long n) {
  // A whole turn draws the four glyphs in one cell and leaves the cursor and the counter as
  // the turn after it does, so of many turns only the last need be drawn: the others are
  // skipped. Not so where each glyph's new line scrolls the screen.
  const int turn = place_.turn;
  const bool scrolls = place_.glyph_ends_line && place_.row == Screen::kRows;
  if (!scrolls && turn > 0 && n >= 2L * turn) n -= (n / turn - 1) * turn;
  while (n > 0) {
    const int quiet = StepsToNextGlyph(step_, place_.turn) - 1;
    if (quiet == 0) {
      Step();
      --n;
      continue;
    }
    // Steps that draw nothing: only the first of them may place the cursor.
    const int m = static_cast<int>(std::min<long>(quiet, n));
    if (away_) con_.Locate(place_.row, place_.column);
    away_ = false;
    step_ += m;
    n -= m;
  }
}

}  // namespace fwgt::console
