#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace fwgt::dos {

/// A fresh name for a temporary file beside target: "." + its name + ".fwgt-" + digits. The
/// dot keeps it out of DOS listings; the mark lets a later run tell it for ours.
std::filesystem::path TempNameFor(const std::filesystem::path& target);

/// Removes what killed writes of the named files left in dir: the temporary files made
/// beside a target (names compared without regard to case, a name with a wildcard as a DOS
/// pattern), and for a name that is a symbolic link the user or root made, those beside the
/// link's target. Only safe while the data-directory lock is held, since a write in progress
/// looks the same.
void RemoveLeftoverTemps(const std::filesystem::path& dir, std::span<const std::string_view> names);

}  // namespace fwgt::dos
