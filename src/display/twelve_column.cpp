#include "display/twelve_column.h"

#include <algorithm>
#include <string>

namespace fwgt::display {

Slot TwelveColumnForm(const Slot& slot) {
  std::string_view name = View(slot);
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return slot;
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  const int length = static_cast<int>(name.size());

  std::string form(name.substr(0, dot));
  form.append(static_cast<std::size_t>(std::max(1, 13 - length)), ' ');
  form.append(name.substr(dot + 1));
  // A two- or one-letter extension would start right of the tenth character: close the gap.
  if (form.size() == 12 && form[9] == ' ' && form[10] == ' ') {
    form = form.substr(0, 9) + form.back();
  }
  if (form.size() == 12 && form[9] == ' ') form = form.substr(0, 9) + form.substr(10, 2);
  return MakeSlot(form);
}

}  // namespace fwgt::display
