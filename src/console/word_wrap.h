#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fwgt::console {

/// The text broken into lines of at most `width` characters at its blanks, the blanks at each
/// break dropped and those inside a line kept; a word longer than a line stands whole on a
/// line of its own. Lines after the first begin with `indent` blanks. No line for a text
/// without a word.
std::vector<std::string> WrapAtWords(std::string_view text, std::size_t width,
                                     std::size_t indent = 0);

}  // namespace fwgt::console
