/*
 * Names the current list's file; a current_list other than 2 gives kAlphaFile.
 */
#include "shell/program.h"

#include "shell/constants.h"

namespace fwgt {

std::string_view Program::current_file() const {
  return current_list == 2 ? kExtenFile : kAlphaFile;
}

}  // namespace fwgt
