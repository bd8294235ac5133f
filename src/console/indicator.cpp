#include "console/indicator.h"

#include <string_view>

namespace fwgt::console {

char Indicator::GlyphAt(int step, int turn) {
  const int quarter = step - 1;
  if (quarter == 0) return '|';
  if (quarter == turn / 4) return '/';
  if (quarter == turn / 2) return '-';
  if (quarter == 3 * turn / 4) return '\\';
  return 0;
}

void Indicator::Step() {
  // A counter carried on from a longer turn goes back to the first step.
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

}  // namespace fwgt::console
