#pragma once

#include <filesystem>

namespace fwgt::dos {

/// Raises run-time error 75, naming the file, when path is an existing file the user made
/// read-only (no write permission for us, or no write bit at all when we run as root).
void RefuseReadOnly(const std::filesystem::path& path);

}  // namespace fwgt::dos
