#include "run/program.h"

#include "run/constants.h"

namespace fwgt {

std::string_view FileOf(List list) { return list == List::kExtension ? kExtenFile : kAlphaFile; }

}  // namespace fwgt
