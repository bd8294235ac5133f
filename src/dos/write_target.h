#pragma once

#include <filesystem>

namespace fwgt::dos {

/// The file a write of path really replaces: a symbolic link stays a link, and the file it
/// leads to (after every link on the way) gets the new text. Raises 53/76 for a broken hop
/// and the host's error for a loop.
std::filesystem::path FollowLinks(std::filesystem::path path);

/// Raises run-time error 75, naming the file, when path is an existing file the user made
/// read-only (no write permission for us, or no write bit at all when we run as root).
void RefuseReadOnly(const std::filesystem::path& path);

}  // namespace fwgt::dos
