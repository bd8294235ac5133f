#pragma once

#include <functional>
#include <string>

#include "files/unique_fd.h"

namespace fwgt::dos {

/// A file the DOS layer opened for reading by its DOS name: the descriptor, the host path
/// its errors name, and what a read of its bytes waits for first (a slow disk, in a test).
struct InputFile {
  files::UniqueFd fd;
  std::string name;
  std::function<void()> read_wait;
};

}  // namespace fwgt::dos
