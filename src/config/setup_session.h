#pragma once

#include <string>

#include "run/config.h"

namespace fwgt::config {

/// What the configuration screen and its dialogs share while the screen is in use; a new
/// visit to the screen starts afresh, so unsaved changes are gone.
struct SetupSession {
  Config opened;                 // the settings as the screen found them, for the save
  std::string current_dir_text;  // captured on entry
  std::string default_log_path;  // the path the screen showed last
  bool changed = false;          // a setting changed since the screen was entered
};

}  // namespace fwgt::config
