#include "run/data_lock.h"

#include <string>

#include "console/console.h"
#include "console/exit_status.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::run {

std::optional<dos::DataDirLock> HoldDataFiles(Program& p) {
  std::optional<dos::DataDirLock> lock = p.dos.LockDataDirectory(
      p.unattended, {kAlphaFile, kExtenFile, "ALPHA.BAK", "EXTEN.BAK", "temp.fwx", kSetupFile, "alphaprn.fwx",
       "extenprn.fwx", "alphaprn.bak", "extenprn.bak"});
  if (lock) return lock;
  const std::string why = "another copy of the program kept the data files locked (" +
                          std::string(dos::kLockFileName) + "); nothing was changed";
  ShowAlert(p, {.lines = {"Another copy of FetchwrightCompendium is changing the data files.",
                          "Nothing has been changed.  Try again when it has finished.", ""},
                .unattended_end = why,
                .unattended_status = exit_status::kDataFilesBusy});
  return std::nullopt;
}

}  // namespace fwgt::run
