#include "config/capacity_dialog.h"

#include <cmath>

#include "console/console.h"
#include "console/number_format.h"

namespace fwgt::config {
namespace {

constexpr long kLowest = 100;
constexpr long kRaisedTo = 700;

// A bound was hit: its message at row 20 and a key to go on.
void BoundMessage(console::Console& con, const char* message) {
  con.Locate(20, 1);
  con.PrintLine(message);
  con.PrintLine();
  con.Print("Hit any key: ");
  con.GetKey();
}

}  // namespace

void RunCapacityDialog(Program& p, SetupSession& session) {
  console::Console& con = p.con;
  con.Cls();
  console::HeaderBar(con, "Data File Capacity Configuration ");
  con.Locate(4, 1);
  con.PrintLine("Current maximum number of records for data files:" +
                console::NumberOut(p.config.capacity));
  con.PrintLine();
  for (const char* line : {
           "This feature was originally included because when FWGT",
           "was first written, its memory allocation could sometimes",
           "cause out-of-memory errors when the data file capacity",
           "was set too high.  Now FWGT has a much more efficient",
           "way of allocating memory for the filename variable array",
           "which virtually eliminates the possibility of running",
           "out of RAM.  The maximum capacity is 9999, but you still",
           "have the option of setting the capacity anywhere between",
           "700 and 9999.  FWGT will alert you if the capacity is",
           "too low.",
           "",
       }) {
    con.PrintLine(line);
  }

  // Fractions go to the next lower whole number. The bounds are tested on the entry as typed,
  // before it becomes a whole number, so no entry can overflow it.
  double entry =
      std::floor(con.NumberInput("Input new capacity or hit <Enter> for the current value: "));
  if (entry == 0) entry = static_cast<double>(p.config.capacity);
  long value;
  if (entry > kMaxCapacity) {
    BoundMessage(con, "The highest capacity allowed is 9999.");
    value = kMaxCapacity;
  } else if (!(entry >= kLowest)) {
    BoundMessage(con, "That value is too low.  Capacity will be set at 700.");
    value = kRaisedTo;
  } else {
    value = static_cast<long>(entry);
  }
  if (value != p.config.capacity) session.changed = true;
  p.config.capacity = value;
}

}  // namespace fwgt::config
