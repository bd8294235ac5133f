#pragma once

// What a run that failed or was killed may leave of the back-ups, checked the same way in
// process and for the built program.

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "temp_dir.h"
#include "update_fixtures.h"

namespace fwgt::testing {

/// setup.fwx with back-ups made without a question, sorting by extension on or off.
inline std::string BackingUp(bool sorting) {
  Setup setup = Sorting(sorting);
  setup.backup = "YES";
  return setup.Bytes();
}

/// The entry itself (a link is not followed), or nothing when there is none.
std::optional<struct stat> StatOf(const std::filesystem::path& path);

/// Each back-up in dir (ALPHA.BAK, EXTEN.BAK) that is there is a file of its own, never its
/// data file under a second name, with no name but its own, and holds the old text of its
/// data file (both lists start from `old_data`) or, for ALPHA.BAK, what it held before
/// (`alpha_backup_before`, nullptr: there was none, and no empty one is made). A data file's
/// other names, if any, are temporary files of ours that the next run clears.
void ExpectBackupsOfTheirOwn(const TempDir& dir, const std::string& old_data,
                             const char* alpha_backup_before);

}  // namespace fwgt::testing
