/*
 * Decides from a name's extension whether it may be recorded, and tells the user when an update
 * found nothing. The filter depends on its arguments alone; the report words itself by the
 * configured restriction count and waits for a key.
 */
#include "update/restriction_filter.h"

#include <algorithm>

#include "console/console.h"
#include "console/number_format.h"

namespace fwgt::update {

bool RestrictionsAccept(const config::Restrictions& restrictions, std::string_view name) {
  int count = std::clamp(restrictions.count, 0, config::Restrictions::kSlots);
  // No restrictions, an empty first one or one without a sign lets every name pass.
  if (count == 0 || restrictions.at(1).empty()) return true;
  char sign = restrictions.at(1)[0];
  if (sign != '-' && sign != '+') return true;
  bool include = sign == '+';
  // The extension starts after the first dot: A.TAR.GZ gives TAR.GZ, which "-GZ" does not match.
  std::size_t dot = name.find('.');
  // Without a dot, "+" turns the name away and "-" lets it through.
  if (dot == std::string_view::npos) return !include;
  std::string_view extension = name.substr(dot + 1);
  bool listed = false;
  for (int i = 1; i <= count && !listed; ++i) {
    std::string_view text = restrictions.at(i);
    // The first character is dropped unread, so slot 1's sign governs every slot.
    listed = !text.empty() && text.substr(1) == extension;
  }
  return listed == include;
}

void NoNewEntriesReport(Program& p, const std::string& full_log_name) {
  console::Console& con = p.con;
  con.PrintLine();
  con.PrintLine("No log entries in " + full_log_name);
  con.PrintLine("indicate that any downloads have been made");
  con.PrintLine("since FWGT's records were last updated.");
  con.PrintLine();
  int count = p.config.restrictions.count;
  if (count >= 1) {
    con.PrintLine("Or, no new downloads in " + full_log_name);
    if (count == 1) {
      con.PrintLine("can get by the restriction specified in");
    } else {
      con.PrintLine("can get by the" + console::NumberOut(count) + "restrictions specified in");
    }
    con.PrintLine("the Configuration Setup menu.");
    con.PrintLine();
  }
  con.Print("Hit any key to continue: ");
  con.PrintLine(con.GetKey().Echo());
}

}  // namespace fwgt::update
