#pragma once

namespace fwgt {

/// A last-entry date and time as data files store them: yymmdd and hhmmss as whole numbers.
struct Stamp {
  long date = 0;
  long time = 0;

  friend bool operator==(const Stamp&, const Stamp&) = default;
};

}  // namespace fwgt
