/*
 * Picks a list's file names and builds the usage log's full name from the configuration.
 */
#include "run/program.h"

#include "dos/drives.h"
#include "run/constants.h"

namespace fwgt {

std::string_view FileOf(List list) { return FilesOf(list).data; }

// Every value but kExtension gets the alphabetical files.
const ListFiles& FilesOf(List list) { return list == List::kExtension ? kExtenFiles : kAlphaFiles; }

std::string FullLogName(const Config& config) {
  if (config.log_path.empty()) return config.log_name;
  return dos::JoinPath(config.log_path, config.log_name);
}

}  // namespace fwgt
