#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/clock.h"
#include "dos/drives.h"
#include "dos/error.h"
#include "dos/file_writes.h"
#include "dos/input_file.h"
#include "dos/output_sink.h"
#include "files/data_dir_lock.h"
#include "files/dir_syncs.h"
#include "files/file_system.h"
#include "printer/printer.h"

namespace fwgt::dos {

/// Whether a file can be read as one the program made itself, or what stands against it.
enum class Ownership {
  kOurs,          // a plain file of the running user's (or root's)
  kLink,          // a symbolic link, to whatever file
  kNotPlainFile,  // a device, pipe or directory
  kOtherOwner,    // another user's file
};

/// The program's files in the data directory that the lock knows of: the lock file an older
/// copy locks, and the files (or DOS patterns) whose killed writes taking the lock clears away.
struct DataDirFiles {
  std::string_view lock_file;
  std::span<const std::string_view> written;
};

/// The DOS services the program uses, rebuilt: files by DOS name, the command interpreter,
/// the printer and the clock. Every failure is a dos::Error with its run-time error code.
class Dos {
 public:
  /// The DOS services over the host's file system `host`, which outlives the Dos.
  Dos(files::FileSystem& host, std::filesystem::path current_dir, DriveMap drives);

  /// Opens a file for reading (a data file, setup.fwx, the usage log), following the symbolic
  /// links on its way only as far as the running user or root made them: another user's
  /// link, last or on the way, raises LinkRefused (see FollowOwnLinks). Raises 53 or 76 when
  /// it is missing, 75 when it is a directory, a pipe or a device.
  InputFile OpenInput(std::string_view name);
  /// Opens a file for reading, but only when it is a plain file itself, not
  /// a link, owned by the running user or root: a file the program made. `found` tells which
  /// it was; nullopt when it was not ours. Raises 53 or 76 when it is missing.
  std::optional<InputFile> OpenOwnInput(std::string_view name, Ownership& found);
  /// Creates a file anew for writing (see OutputFile): one the program derives unless told
  /// that it is a data file or setup.fwx, whose symbolic link is followed. Its directory is
  /// synced at its close, or by `syncs` when it is handed them.
  OutputFile CreateOutput(std::string_view name, AtLink at_link = AtLink::kReplace,
                          DirSyncs* syncs = nullptr);
  /// Tests a name as opening it for random access and closing it again would, which would
  /// create an empty file where there is none, but makes no file: raises 64 for a name DOS
  /// refuses, and the error opening it would give (a directory that cannot be written).
  /// Nothing is made before the copy itself, so a run stopped in between leaves no empty
  /// file of that name.
  void TestRandomAccess(std::string_view name);
  /// Raises run-time error 75 naming the file when name is an existing file the user made
  /// read-only, as DOS refused to open one for writing.
  void RefuseReadOnly(std::string_view name);

  /// Takes the data-directory lock on the current directory, waiting the long while (an
  /// unattended run, a minute) or the short one (10 s) for another copy to let go; nullopt
  /// when it stayed held. Taking it removes the temporary files that killed writes of the
  /// files left.
  std::optional<files::DataDirLock> LockDataDirectory(bool long_wait, const DataDirFiles& files);
  /// Takes the data-directory lock as LockDataDirectory does, without waiting for it.
  std::optional<files::DataDirLock> TryLockDataDirectory(const DataDirFiles& files);
  /// What standard error is to say at the end of the run that no screen said: each lock's
  /// note (see DataDirLock), once.
  const std::vector<std::string>& notes() const { return notes_; }
  /// Deletes a file; raises 53 when it is missing.
  void Delete(std::string_view name);

  /// True when something of that name is there: a file, a link (whether or not it leads
  /// anywhere), a pipe or a directory.
  bool Exists(std::string_view name) const;
  /// The version of the file of that name now (after its links); none when there is none.
  std::optional<FileVersion> VersionOf(std::string_view name) const;
  /// True when two names name one file: one DOS name (the same directory, the letters alike
  /// in either case), or two names of one host file (a link, a second name). A name that
  /// cannot be resolved names no file.
  bool SameFile(std::string_view a, std::string_view b) const;
  /// The first of `names` that SameFile finds names the file `name` names, if any: the names
  /// are looked up all together, so that asking of many (most of them not there) takes one
  /// listing of the directory.
  std::optional<std::string_view> SameFileAsOneOf(std::string_view name,
                                                  std::span<const std::string_view> names) const;

  /// A moment's look at the current directory, for checks that change nothing: while one is
  /// open, the names looked up there that are not there as spelt (a back-up still to be
  /// made, each asked after by several checks) are all found in one listing of it, as if
  /// looked up at once. A change made through the Dos meanwhile lists it again.
  class Look {
   public:
    explicit Look(const Dos& dos) : paths_(dos.paths_) { paths_.OpenLook(); }
    ~Look() { paths_.CloseLook(); }
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

   private:
    const PathResolver& paths_;
  };

  std::string CurrentDirectoryText() const { return paths_.CurrentDirectoryText(); }
  const PathResolver& paths() const { return paths_; }

  /// The name of the machine the program runs on (its host name), which tells one machine's
  /// usage log from another's where several share the data files.
  std::string MachineName() const;

  DateTime Now() const { return clock_(); }
  void set_clock(Clock clock) { clock_ = std::move(clock); }
  void set_printer(printer::Printer printer) { printer_ = std::move(printer); }
  const printer::Printer& printer() const { return printer_; }
  printer::Printer& printer() { return printer_; }
  /// The host's file system the files are reached through.
  files::FileSystem& host() const { return host_; }

 private:
  // What taking the lock does once it is held.
  std::optional<files::DataDirLock> Locked(std::optional<files::DataDirLock> lock,
                                           const DataDirFiles& files);

  InputFile Reader(files::UniqueFd fd, const std::filesystem::path& path) const;

  files::FileSystem& host_;
  PathResolver paths_;
  Clock clock_ = SystemNow;
  printer::Printer printer_;
  std::vector<std::string> notes_;
};

}  // namespace fwgt::dos
