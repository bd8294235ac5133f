#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace fwgt::files {

class FileSystem;

/// A fresh name for a temporary file beside target: "." + its name + ".fwgt-" + digits. The
/// dot keeps it out of DOS listings; the mark lets a later run tell it for ours.
std::filesystem::path TempNameFor(const std::filesystem::path& target);

/// Removes what killed writes left in dir: the temporary files made beside a target whose
/// name `named` accepts, and for such a name that is a symbolic link the user or root made,
/// those beside the link's target. Only safe while the data-directory lock is held, since a
/// write in progress looks the same.
void RemoveLeftoverTemps(FileSystem& host, const std::filesystem::path& dir,
                         const std::function<bool(std::string_view name)>& named);

}  // namespace fwgt::files
