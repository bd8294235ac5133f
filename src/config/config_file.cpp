#include "config/config_file.h"

#include <optional>

#include "console/number_format.h"
#include "dos/dos.h"
#include "run/constants.h"
#include "run/data_lock.h"

namespace fwgt::config {
using console::WholeNumber;

namespace {

// A missing setup.fwx is the one the user can mend at once: the error says how.
dos::FieldReader OpenSetup(dos::Dos& dos) {
  try {
    return dos.OpenInput(kSetupFile);
  } catch (const dos::Error& e) {
    if (e.code() != dos::code::kFileNotFound) throw;
    throw dos::Error(e.code(), e.detail() +
                                   " (the program never creates it: copy the starter "
                                   "setup.fwx there, or run fwgt where yours is)");
  }
}

}  // namespace

void ReadConfig(dos::Dos& dos, Config& config) {
  config.restrictions = Restrictions{};
  dos::FieldReader in = OpenSetup(dos);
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
    ++r.count;
    r.at(r.count) = in.ReadText();
    // Only the first character is compared, so an empty line differs from "+" or "-" too.
    if (r.at(r.count).substr(0, 1) != r.at(1).substr(0, 1)) {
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
  for (int n = 1; n <= config.restrictions.count; ++n) out.WriteLine(config.restrictions.at(n));
  out.Close();
}

void SaveConfig(Program& p) {
  std::optional<dos::DataDirLock> lock = run::HoldDataFiles(p);
  if (lock) WriteConfig(p.dos, p.config);
}

void ReadLogNameAndPath(dos::Dos& dos, Config& config) {
  dos::FieldReader in = OpenSetup(dos);
  config.log_name = in.ReadText();
  config.log_path = in.ReadText();
}

std::string FullLogName(const Config& config) {
  if (config.log_path.empty()) return config.log_name;
  return dos::JoinPath(config.log_path, config.log_name);
}

}  // namespace fwgt::config
