#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace fwgt::update {

/// True when a name from the usage log cannot be recorded as it stands: longer than 12
/// characters, holding "*" or a control character, or beginning with a double quote (a record
/// that begins with one would be read back as a quoted field running on through the records
/// after it).
bool NeedsRepair(std::string_view name);

/// True when a name typed as a repair is no file name: it holds "\", "..", "*", a blank, a
/// control character or a comma, or begins with a dot.
bool TypedNameRefused(std::string_view name);

/// Checks a name taken from the usage log: a name that needs repair goes through the
/// repair dialog, after which `redraw` draws the screen it stood on again; every name then
/// loses a trailing dot. An empty result means the name is dropped.
std::string CheckLogName(console::Console& con, std::string name,
                         const std::function<void()>& redraw);

}  // namespace fwgt::update
