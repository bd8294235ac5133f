#pragma once

namespace fwgt::datafile {

/// The rotating indicator next to "Working ...": one step counter for the whole run (the
/// usage-log reader and the display's load carry it on from the load before) and the row
/// the glyph turns on.
class Indicator {
 public:
  /// Starts a turn from the first step on the given row.
  void Restart(int row) {
    step_ = 0;
    row_ = row;
  }
  int row() const { return row_; }

  /// Advances by one step of a turn of `turn` steps (316 for data files, 100 for the usage
  /// log) and returns the glyph to draw at this step, or 0 for none.
  char Advance(int turn) {
    if (++step_ > turn) step_ = 1;
    const int step = step_ - 1;
    if (step == 0) return '|';
    if (step == turn / 4) return '/';
    if (step == turn / 2) return '-';
    if (step == 3 * turn / 4) return '\\';
    return 0;
  }

 private:
  int step_ = 0;
  int row_ = 3;
};

}  // namespace fwgt::datafile
