#pragma once

#include "dos/dos_text.h"

namespace fwgt::console {

// What the console upper-cases (a key, a typed answer) it upper-cases by the DOS rule.
using dos::UpperCase;

}  // namespace fwgt::console
