#pragma once

#include <filesystem>

#include "files/unique_fd.h"

namespace fwgt::files {

class FileSystem;

/// Opens path as open(2) with flags does, and checks on the open file, asked of the server,
/// that it is still the file of that name. Where a network client opened a file another
/// machine had replaced (a stale handle, a file since removed, a name that found nothing
/// though its directory lists it), the directory is listed afresh and the open made again,
/// for a short while. Invalid with errno set when it failed; a name its directory still lists
/// never fails as missing (ENOENT), but as a stale handle (ESTALE).
UniqueFd OpenFresh(FileSystem& host, const std::filesystem::path& path, int flags);

}  // namespace fwgt::files
