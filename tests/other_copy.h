#pragma once

#include <filesystem>
#include <optional>

#include "files/data_dir_lock.h"

namespace fwgt::testing {

/// Takes the data-directory lock on dir as another copy of the program would, without
/// waiting; nullopt while it is held.
std::optional<files::DataDirLock> LockAsAnotherCopy(const std::filesystem::path& dir);

}  // namespace fwgt::testing
