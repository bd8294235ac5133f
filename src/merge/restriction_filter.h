#pragma once

#include <string>
#include <string_view>

#include "run/config.h"

namespace fwgt::merge {

/// True when the extension restrictions let the name be recorded. The sign of restriction 1
/// decides: "-" lists extensions to ignore, "+" the only extensions to record.
bool RestrictionsAccept(const Restrictions& restrictions, std::string_view name);

}  // namespace fwgt::merge
