#pragma once

#include <initializer_list>
#include <string>

namespace fwgt::testing {

/// One row of a four-column page as Rows() shows it: the entries from columns 1, 22, 43
/// and 64.
inline std::string Columns(std::initializer_list<std::string> entries) {
  std::string row;
  int column = 1;
  for (const std::string& e : entries) {
    row.resize(column - 1, ' ');
    row += e;
    column += 21;
  }
  return row;
}

}  // namespace fwgt::testing
