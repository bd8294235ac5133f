#pragma once

#include <filesystem>

#include "files/failure.h"

namespace fwgt::files {

class FileSystem;

/// The file that path leads to after its symbolic links, every one on the way, as a data
/// file, setup.fwx or the usage log is reached: a link the running user or root made is
/// followed (users keep their record elsewhere), one that another user made raises
/// LinkRefused, as the kernel's own rule for links in shared directories has it, whether it
/// stands last or names a directory on the way. The path returned holds no link. A name on
/// the way that is not there ends the walk (the rest is returned as it stands); a loop raises
/// the host's error.
std::filesystem::path FollowOwnLinks(FileSystem& host, std::filesystem::path path);

}  // namespace fwgt::files
