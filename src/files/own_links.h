#pragma once

#include <filesystem>

#include "files/failure.h"

namespace fwgt::files {

class FileSystem;

/// The file that path leads to after its symbolic links, as a data file or setup.fwx is
/// reached: a link the running user or root made is followed (users keep their record
/// elsewhere), one that another user made raises LinkRefused, as the kernel's own rule for
/// links in shared directories has it. A broken hop raises 53 or 76, a loop the host's error.
std::filesystem::path FollowOwnLinks(FileSystem& host, std::filesystem::path path);

}  // namespace fwgt::files
