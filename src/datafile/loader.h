#pragma once

#include <string_view>

#include "datafile/indicator.h"
#include "run/program.h"

namespace fwgt::datafile {

/// Which load this is; they differ in the lines written before the indicator.
enum class LoadPass {
  kAlphabetical,          // "Working ... " is already on row 3
  kUpdateExtension,       // "Working ..." at the cursor
  kManualEntryExtension,  // "Reading EXTEN.FWX" and "Working ..." on rows of their own
  kDisplay,               // no signature check; the banner drawn after the header lines,
                          // and the step counter carried on from the last load
  kPrint,                 // "Working ..." at the start of the cursor's row, a screen of its
                          // own for an incompatible file, the cursor left on the erased row
};

/// Loads the current list's data file into the filename table, with the signature check, the
/// rotating indicator and the capacity test. Returns false when an alert stopped the load (the
/// caller goes back to the main menu); in an unattended run such an alert ends the program.
[[nodiscard]] bool LoadCurrentList(Program& p, Indicator& indicator, LoadPass pass);

/// The capacity-exceeded alert of a load whose file holds more records than the capacity,
/// naming the current list's file. Waits for a key, or in an unattended run ends the program.
void CapacityExceededAlert(Program& p);
/// The same alert naming another data file than the current list's.
void CapacityExceededAlert(Program& p, std::string_view file);

/// Reads a data file as the loader would, without touching the filename table: the
/// signature check, the numbers of lines 2 to 4 and the record count against the capacity,
/// with the loader's alerts. Returns false when an alert stopped it; otherwise `last` is the
/// file's last entry. A file the run will write later is checked so before the first write,
/// and the two lists never part.
[[nodiscard]] bool CheckDataFile(Program& p, std::string_view file, Stamp& last);

/// Reads the current list's file afresh beneath the n new names that follow its records in
/// the table, drawing nothing: another copy may have changed it while the names were typed.
/// The fresh records, its last entry and the n names after them make the table. Returns
/// false when the loader's alert stopped it (the table is then of no use).
[[nodiscard]] bool ReloadBeneathNewNames(Program& p, long n);

}  // namespace fwgt::datafile
