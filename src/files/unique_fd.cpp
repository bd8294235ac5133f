/*
 * Closes descriptors, each given up first.
 */
#include "files/unique_fd.h"

#include <unistd.h>

namespace fwgt::files {

void UniqueFd::Reset(int fd) {
  const int old = std::exchange(fd_, fd);
  if (old >= 0) ::close(old);
}

bool UniqueFd::Close() {
  // Released first, so the destructor never repeats a failed close.
  const int fd = Release();
  return fd < 0 || ::close(fd) == 0;
}

}  // namespace fwgt::files
