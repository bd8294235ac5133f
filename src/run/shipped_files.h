#pragma once

#include <filesystem>
#include <string_view>

namespace fwgt::run {

/// Where a file shipped with the program (the manual, the starter directory) is: beside the
/// program in the build tree, else where the install layout puts it, found from the
/// program's own place so that any install prefix (or the package) is right.
std::filesystem::path ShippedFile(std::string_view name);

}  // namespace fwgt::run
