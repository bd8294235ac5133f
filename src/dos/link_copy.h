#pragma once

#include <filesystem>

namespace fwgt::dos {

class DirSyncs;
class WriteFaults;

/// Puts a second name, `to`, on the file `from` (after its links) by a hard link, replacing
/// whatever has that name (a link of it included), as a copy that costs no write. The rename
/// that puts it in place is made to last by `syncs` when given, otherwise at once. Returns
/// false, with nothing changed, where the file system cannot link the two (another file
/// system, no links, not allowed): the caller copies the bytes. A read-only `to` raises 75;
/// counts as one write for the faults.
bool LinkInPlaceOf(const std::filesystem::path& from, const std::filesystem::path& to,
                   WriteFaults* faults, DirSyncs* syncs);

}  // namespace fwgt::dos
