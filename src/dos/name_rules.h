#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace fwgt::dos {

/// The longest DOS file name: eight characters, a dot and three. It is also the width of a
/// record of the data files.
inline constexpr std::size_t kLongestName = 12;

/// A control byte (below a blank, or DEL): no DOS name and no record of a data file holds one.
constexpr bool IsControlByte(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

/// True when text holds a control byte.
bool HasControlByte(std::string_view text);

/// True when text, stored as a field of a data file or setup.fwx, would not be read back as
/// that one field: a comma ends it early, and a leading quote starts a quoted run.
bool BreaksField(std::string_view text);

/// A name as DOS takes it: "FILE." is "FILE", so one trailing dot goes from a name longer
/// than one character.
std::string DropTrailingDot(std::string name);

}  // namespace fwgt::dos
