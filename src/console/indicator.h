#pragma once

#include "console/console.h"

namespace fwgt::console {

/// The rotating indicator next to "Working ...": a glyph turning through "|", "/", "-" and
/// "\" a quarter turn at a time, drawn at one place of the screen. One step counter serves
/// the whole run: each screen that turns the glyph either starts it from the first step or
/// carries it on from the turning before (the usage-log reader after a load, the display's
/// load after the last one).
class Indicator {
 public:
  /// Where the glyph turns and how many steps a full turn takes.
  struct Place {
    int row;
    int column;
    int turn;
    bool glyph_ends_line = false;  // the glyph is written with a new line (the usage log)
  };

  explicit Indicator(Console& con) : con_(con) {}

  /// Turns at `place` from the first step.
  void Start(const Place& place) {
    step_ = 0;
    CarryOn(place);
  }
  /// Turns at `place`, the step counter counting on from its last value.
  void CarryOn(const Place& place) {
    place_ = place;
    away_ = true;
  }

  /// Tells the indicator that the caller has drawn since the last step (a dialog, a screen
  /// drawn anew), so the next step puts the cursor back at the place.
  void CursorMoved() { away_ = true; }

  /// One step (after Start or CarryOn): at the steps that begin a quarter turn the glyph is
  /// drawn at the place. The cursor goes to the place at such a step and at the step after
  /// it; at other steps it is left where it is, which is the place unless the caller drew
  /// between two steps.
  void Step();
  /// `n` steps at once, drawing and placing exactly as `n` calls of Step would: the steps
  /// between two glyphs only move the counter on.
  void Steps(long n);

 private:
  Console& con_;
  Place place_{};
  int step_ = 0;
  bool away_ = true;  // the cursor may not be at the place
};

}  // namespace fwgt::console
