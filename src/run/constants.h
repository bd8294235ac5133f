#pragma once

#include <string_view>

namespace fwgt {

/// The program's constants: its data file names, version text and version code.
inline constexpr std::string_view kProductName = "FetchwrightCompendium";
inline constexpr std::string_view kAlphaFile = "ALPHA.FWX";
inline constexpr std::string_view kExtenFile = "EXTEN.FWX";
inline constexpr std::string_view kVersionText = "3.01";
inline constexpr std::string_view kVersionCode = "301";
inline constexpr std::string_view kSetupFile = "setup.fwx";

}  // namespace fwgt
