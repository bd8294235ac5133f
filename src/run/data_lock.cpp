#include "run/data_lock.h"

#include <chrono>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/exit_status.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/constants.h"

namespace fwgt::run {

namespace {

// Taking the lock clears away what killed writes of our files left.
std::optional<files::DataDirLock> Lock(Program& p, bool long_wait) {
  return p.dos.LockDataDirectory(long_wait, {kLockFile, kWrittenFiles});
}

std::optional<files::DataDirLock> TryLock(Program& p) {
  return p.dos.TryLockDataDirectory({kLockFile, kWrittenFiles});
}

// How often a copy waiting for the lock looks again, and for a key in between.
constexpr std::chrono::milliseconds kLookAgainEvery{100};

std::optional<files::DataDirLock> BusyAlert(Program& p) {
  // The data directory itself is what is locked, and the lock file in it for older copies.
  const std::string why =
      "another copy of the program kept the data directory locked; nothing was changed";
  ShowAlert(p, {.lines = {"Another copy of FetchwrightCompendium is changing the data files.",
                          "Nothing has been changed.  Try again when it has finished.", ""},
                .unattended_end = why,
                .unattended_status = exit_status::kDataFilesBusy});
  return std::nullopt;
}

// Waits for the other copy as long as the user lets it; a key gives up. Where nobody can be
// asked (keys typed ahead from a pipe are for the questions), the short wait and the alert.
struct WaitEnd {
  std::optional<files::DataDirLock> lock;
  bool gave_up = false;  // the user's key ended the wait
};

WaitEnd WaitWhileTheUserLets(Program& p) {
  for (;;) {
    switch (p.con.WaitForKey(kLookAgainEvery)) {
      case console::KeyWait::kKey:
        p.con.GetKey();
        return {std::nullopt, true};
      case console::KeyWait::kNoKeyYet:
        if (std::optional<files::DataDirLock> lock = TryLock(p)) {
          return {std::move(lock)};
        }
        break;
      case console::KeyWait::kUnasked:
        if (std::optional<files::DataDirLock> lock = Lock(p, false)) {
          return {std::move(lock)};
        }
        return {BusyAlert(p)};
    }
  }
}

// A directory shared with other machines whose lock would not keep their copies out: no
// waiting helps, and nothing is read.
std::optional<files::DataDirLock> RefusedAlert(Program& p, const dos::LockRefused& refused) {
  ShowAlert(
      p, {.lines = {"The data files are on a network file system, where only a lock that reaches",
                    "its server keeps out copies on other machines, and none can be had here.",
                    "Nothing has been changed.", ""},
          .cause = refused.detail(),
          .blank_lines = 1,
          .unattended_end = "the data files were not locked against the other machines "
                            "sharing them; nothing was changed",
          .unattended_status = exit_status::kDataFilesBusy});
  return std::nullopt;
}

std::optional<files::DataDirLock> HoldOrWait(Program& p) {
  if (p.unattended) {
    std::optional<files::DataDirLock> lock = Lock(p, true);
    return lock ? std::move(lock) : BusyAlert(p);
  }
  if (std::optional<files::DataDirLock> lock = TryLock(p)) {
    return lock;
  }
  // Said at once, below whatever the screen shows, and taken away again once the wait is
  // over, so the operation goes on on the screen it had.
  const console::Screen before = p.con.screen();
  if (p.con.Column() != 1) p.con.PrintLine();
  p.con.PrintLine();
  p.con.PrintLine("Waiting for another copy of FetchwrightCompendium to let go of the data files.");
  p.con.Print("Nothing has been changed yet.  Hit any key to stop waiting: ");
  WaitEnd end = WaitWhileTheUserLets(p);
  if (end.lock || end.gave_up) p.con.ShowScreen(before);
  return std::move(end.lock);
}

}  // namespace

std::optional<files::DataDirLock> HoldDataFiles(Program& p) {
  try {
    return HoldOrWait(p);
  } catch (const dos::LockRefused& refused) {
    return RefusedAlert(p, refused);
  }
}

bool WaitForDataFiles(Program& p) { return HoldDataFiles(p).has_value(); }

}  // namespace fwgt::run
