/*
 * Moves the settings between setup.fwx and a Config, one field after another in a fixed order that
 * the reading and writing code must share. Saving is a three-way merge: with the data-directory
 * lock held, the file is read again, the settings changed since the visit began are laid over it,
 * and the result is written. Both readers open the file through one helper, which words the error
 * for a missing file. Read errors go to the caller, except during a save, where our own settings
 * then stand in for the file's.
 */
#include "config/config_file.h"

#include <optional>
#include <utility>

#include "console/number_format.h"
#include "dos/dos.h"
#include "fields/field_reader.h"
#include "run/shipped_files.h"
#include "run/constants.h"
#include "run/data_lock.h"

namespace fwgt::config {
using console::WholeNumber;

namespace {

// A missing setup.fwx is the one the user can mend at once: the error says how.
fields::FieldReader OpenSetup(dos::Dos& dos) {
  try {
    return fields::FieldReader(dos.OpenInput(kSetupFile));
  } catch (const dos::Error& e) {
    // The code stays the same under the longer text, so a caller that tests it still sees
    // file-not-found; other errors pass unchanged.
    if (e.code() != dos::code::kFileNotFound) throw;
    throw dos::Error(e.code(), e.detail() + " (the program never creates it: copy the starter " +
                                   "setup.fwx from " + run::ShippedFile("starter").string() +
                                   " there, or run fwgt where yours is)");
  }
}

}  // namespace

void ReadConfig(dos::Dos& dos, Config& config) {
  // Done before the open, so the old restrictions are gone even when that throws.
  config.restrictions = Restrictions{};
  fields::FieldReader in = OpenSetup(dos);
  config.log_name = in.ReadText();
  config.log_path = in.ReadText();
  config.capacity = WholeNumber(in.ReadNumber());
  config.display_format = WholeNumber(in.ReadNumber());
  config.sort_by_extension = in.ReadText();
  config.backup = in.ReadText();
  config.backup_prompting = in.ReadText();
  config.leading_chars = WholeNumber(in.ReadNumber());

  Restrictions& r = config.restrictions;
  bool mixed = false;
  while (!in.AtEnd() && r.count < Restrictions::kSlots) {
    // Slots count from 1, so the count goes up first and then names the slot to fill; the first
    // line is compared with itself and passes.
    ++r.count;
    r.at(r.count) = in.ReadText();
    // Only the first character is compared, so an empty line differs from "+" or "-" too.
    if (r.at(r.count).substr(0, 1) != r.at(1).substr(0, 1)) {
      // With +ZIP, -QWK, +ARC reading stops at -QWK: slots 1 and 2 are filled, +ARC is not read,
      // and the count goes from 2 to 0.
      mixed = true;
      break;
    }
  }
  // A list of mixed signs is not in effect at all; the slots keep what was read.
  if (mixed) r.count = 0;
}

void WriteConfig(dos::Dos& dos, const Config& config) {
  using console::NumberOut;
  dos::OutputFile out = dos.CreateOutput(kSetupFile, dos::AtLink::kFollow);
  out.WriteLine(config.log_name);
  out.WriteLine(config.log_path);
  out.WriteLine(NumberOut(config.capacity));
  out.WriteLine(NumberOut(config.display_format));
  out.WriteLine(config.sort_by_extension);
  out.WriteLine(config.backup);
  out.WriteLine(config.backup_prompting);
  out.WriteLine(NumberOut(config.leading_chars));
  // Nothing is written for a count of 0, which is also what a mixed list is read as.
  for (int n = 1; n <= config.restrictions.count; ++n) out.WriteLine(config.restrictions.at(n));
  out.Close();
}

namespace {

// Slots above the count are ignored, so text left there by a mixed list is no change.
bool SameInEffect(const Restrictions& a, const Restrictions& b) {
  if (a.count != b.count) return false;
  for (int n = 1; n <= a.count; ++n) {
    if (a.at(n) != b.at(n)) return false;
  }
  return true;
}

template <typename T>
void TakeChange(T& on_disk, const T& opened, const T& ours) {
  // A setting changed and then put back equals the opened one, so the value on disk wins.
  if (ours != opened) on_disk = ours;
}

}  // namespace

Config ChangesOnto(Config on_disk, const Config& opened, const Config& ours,
                   std::string_view filled_in_path) {
  // Say the path was empty and the screen filled in C:\TM: a D:\COMM saved meanwhile stays, while
  // a path still empty on disk becomes C:\TM.
  const bool path_only_filled_in =
      opened.log_path.empty() && !filled_in_path.empty() && ours.log_path == filled_in_path;
  if (!path_only_filled_in || on_disk.log_path.empty()) {
    TakeChange(on_disk.log_path, opened.log_path, ours.log_path);
  }
  TakeChange(on_disk.log_name, opened.log_name, ours.log_name);
  TakeChange(on_disk.capacity, opened.capacity, ours.capacity);
  TakeChange(on_disk.display_format, opened.display_format, ours.display_format);
  TakeChange(on_disk.sort_by_extension, opened.sort_by_extension, ours.sort_by_extension);
  TakeChange(on_disk.backup, opened.backup, ours.backup);
  TakeChange(on_disk.backup_prompting, opened.backup_prompting, ours.backup_prompting);
  TakeChange(on_disk.leading_chars, opened.leading_chars, ours.leading_chars);
  if (!SameInEffect(ours.restrictions, opened.restrictions)) {
    on_disk.restrictions = ours.restrictions;
  }
  return on_disk;
}

void SaveConfig(Program& p, const Config& opened, std::string_view filled_in_path) {
  std::optional<files::DataDirLock> lock = run::HoldDataFiles(p);
  // Lives until the function returns, so the read, the merge and the write all happen under it.
  if (!lock) return;
  Config on_disk;
  try {
    ReadConfig(p.dos, on_disk);
  } catch (const dos::Error&) {
    // Gone or no longer readable: there is nothing of another copy's to keep.
    on_disk = p.config;
  }
  // After a failed read on_disk already equals p.config, so the merge alters nothing and our
  // settings are written whole.
  WriteConfig(p.dos, ChangesOnto(std::move(on_disk), opened, p.config, filled_in_path));
}

// Stops after two fields, so a file too short for the full read will do, and the other settings in
// config keep their values.
void ReadLogNameAndPath(dos::Dos& dos, Config& config) {
  fields::FieldReader in = OpenSetup(dos);
  config.log_name = in.ReadText();
  config.log_path = in.ReadText();
}

}  // namespace fwgt::config
