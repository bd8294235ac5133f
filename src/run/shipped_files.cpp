/*
 * Looks for a shipped file relative to the running executable, then falls back, unchecked, to a
 * compiled-in directory.
 */
#include "run/shipped_files.h"

#include <system_error>

namespace fwgt::run {

std::filesystem::path ShippedFile(std::string_view name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path dir = program.parent_path();
    // For example, /usr/share/doc/x seen from /usr/bin gives ../share/doc/x, which holds under any
    // prefix.
    const fs::path docdir = fs::path(FWGT_DOCDIR).lexically_relative(FWGT_BINDIR);
    for (const fs::path& file : {dir / name, (dir / docdir / name).lexically_normal()}) {
      if (fs::exists(file, ec)) return file;
    }
  }
  return fs::path(FWGT_FULL_DOCDIR) / name;
}

}  // namespace fwgt::run
