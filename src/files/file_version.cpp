/*
 * Turns a stat result into a FileVersion, joining seconds and nanoseconds into one nanosecond
 * count.
 */
#include "files/file_version.h"

#include <sys/stat.h>

namespace fwgt::files {

FileVersion VersionOfStat(const struct ::stat& st) {
  auto ns = [](const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; };
  return FileVersion{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim)};
}

}  // namespace fwgt::files
