#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/indicator.h"
#include "datafile/data_file.h"
#include "run/alert.h"
#include "run/filename_table.h"
#include "run/program.h"

namespace fwgt::datafile {

/// Where a load turns its glyph: right of "Working ... " (column 13) on the given row, the
/// glyph changing every 79 records.
inline constexpr int kGlyphColumn = 13;
inline constexpr int kLoadTurn = 316;
constexpr console::Indicator::Place LoadPlace(int row) { return {row, kGlyphColumn, kLoadTurn}; }

/// Writes "Working ..." at the cursor and starts the indicator for a load on its row.
void StartWorking(console::Console& con, console::Indicator& indicator);

/// A load's progress for ReadDataFile: a step of the indicator for each record, and the
/// screen shown before each read of the file, so a slow disk never keeps an older frame up.
ReadProgress IndicatorProgress(console::Console& con, console::Indicator& indicator);

/// Erases "Working ... " and the glyph: 14 blanks from column 1 of the cursor's row, the
/// cursor left after them.
void EraseWorking(console::Console& con);

/// What a load came to: what it loaded, or nothing when an alert stopped it, and then how the
/// alert ends the run (see run::AlertEnd).
struct LoadOutcome {
  std::optional<Loaded> loaded;
  run::AlertEnd alert_end;
};

/// Loads a list's data file into `table`, made anew with a slot for each record the capacity
/// allows, with the signature check and the capacity test, the indicator (started by the
/// caller where "Working ..." stands) turning a step a record; at the end "Working ... " is
/// erased and a new line written. Returns what was loaded, or nullopt when an alert stopped
/// the load (the caller goes back to the main menu); in an unattended run such an alert ends
/// the program.
[[nodiscard]] std::optional<Loaded> LoadList(Program& p, List list, console::Indicator& indicator,
                                             FilenameTable& table);
/// LoadList for a plan, which still has a list to write when an alert stops it: the alert
/// hands back how an unattended run ends rather than ending it.
[[nodiscard]] LoadOutcome PlanLoad(Program& p, List list, console::Indicator& indicator,
                                   FilenameTable& table);

/// The capacity-exceeded alert of a load whose file holds more records than the capacity.
/// Waits for a key, or in an unattended run ends the program.
void CapacityExceededAlert(Program& p, std::string_view file);

/// What a check of a data file came to: its last entry, or nothing when an alert stopped it,
/// and then how the alert ends the run.
struct CheckOutcome {
  std::optional<Stamp> last;
  run::AlertEnd alert_end;
};

/// A list's file as a check read it, records and all, for the list's own pass to take up
/// rather than read the file again.
struct CheckedList {
  FilenameTable table;
  Loaded loaded;
};

/// Reads a list's data file as a load would, without touching the screen: the signature
/// check, the numbers of lines 2 to 4 and the record count against the capacity, with the
/// load's alerts (handed back as PlanLoad hands them). A file the run will write later is
/// checked so before any question, and the two lists never part. The records read are kept
/// in `checked` for the list's own pass.
[[nodiscard]] CheckOutcome PlanCheck(Program& p, List list, std::optional<CheckedList>& checked);

/// PlanLoad of a list that PlanCheck read, for a file still as the check read it: its records
/// taken up as the load would have read them, the indicator turning as many steps, without
/// reading the file again.
[[nodiscard]] LoadOutcome PlanLoad(Program& p, console::Indicator& indicator, CheckedList checked,
                                   FilenameTable& table);

/// Where names that found no room in a list are kept meanwhile.
enum class NamesKept { kInTheReview, kInTheHandOverFile };

/// The alert of names that no longer fit: the file's records are within the capacity, but
/// not with the names added (another copy added records meanwhile). Says so in plain words
/// and where the names are kept; waits for a key, or in an unattended run ends the program.
void NoRoomForNamesAlert(Program& p, std::string_view file, long records, long names,
                         NamesKept kept);

/// Reads a list's file afresh beneath the n new names that follow its records in `table`,
/// drawing nothing: another copy may have changed it while the names were typed. The file's
/// records are tested against the capacity as a load tests them, then the room for the n
/// names. The fresh records and the n names after them make the table. Returns what was
/// loaded (its record count without the n names), or nullopt when an alert stopped it (the
/// load's, or NoRoomForNamesAlert): the table is then as it was, names and all.
[[nodiscard]] std::optional<Loaded> ReloadBeneathNewNames(Program& p, List list,
                                                          FilenameTable& table, long n);

}  // namespace fwgt::datafile
