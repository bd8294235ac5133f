#pragma once

#include <string>

#include "files/file_system.h"
#include "files/unique_fd.h"

namespace fwgt::dos {

/// A file the DOS layer opened for reading by its DOS name: the descriptor, the host path
/// its errors name, and the file system its bytes are read through.
struct InputFile {
  files::UniqueFd fd;
  std::string name;
  files::FileSystem* host = nullptr;
};

}  // namespace fwgt::dos
