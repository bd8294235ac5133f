/*
 * Maps a list to its files; any value but kExtension gets the alphabetical ones.
 */
#include "run/program.h"

#include "run/constants.h"

namespace fwgt {

std::string_view FileOf(List list) { return FilesOf(list).data; }

const ListFiles& FilesOf(List list) { return list == List::kExtension ? kExtenFiles : kAlphaFiles; }

}  // namespace fwgt
