#pragma once

#include <string>
#include <string_view>

#include "config/config_file.h"
#include "shell/program.h"

namespace fwgt::update {

/// True when the extension restrictions let the name be recorded. The sign of restriction 1
/// decides: "-" lists extensions to ignore, "+" the only extensions to record.
bool RestrictionsAccept(const config::Restrictions& restrictions, std::string_view name);

/// The report of an update that found nothing new, from the cursor down, ending when a key
/// has been read at "Hit any key to continue: ".
void NoNewEntriesReport(Program& p, const std::string& full_log_name);

}  // namespace fwgt::update
