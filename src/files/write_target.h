#pragma once

#include <sys/stat.h>

#include <filesystem>

namespace fwgt::files {

class DirSyncs;
class FileSystem;

/// Raises run-time error 75, naming the file, when path is an existing file the user made
/// read-only (no write permission for us, or no write bit at all when we run as root).
/// Returns whether path leads to a file at all.
bool RefuseReadOnly(FileSystem& host, const std::filesystem::path& path);
/// The same test of a file whose status (of the file itself, no link) was just read.
void RefuseReadOnly(FileSystem& host, const std::filesystem::path& path, const struct stat& st);

/// Renames a finished temporary file over target, whatever has that name (a link of it
/// included); the rename is made to last by `syncs` when given, otherwise at once. A rename
/// that fails removes the temporary file and raises the error.
void PutInPlace(FileSystem& host, const std::filesystem::path& temp,
                const std::filesystem::path& target, DirSyncs* syncs);

}  // namespace fwgt::files
