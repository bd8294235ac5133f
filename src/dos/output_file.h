#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dos/unique_fd.h"

namespace fwgt::dos {

class WriteFaults;
class DirSyncs;

/// What writing a file does with a symbolic link of its name.
enum class AtLink {
  /// A file the program derives (a back-up, a report, the hand-over file): the link is
  /// replaced by a regular file, and whatever it pointed to is never written.
  kReplace,
  /// A data file or setup.fwx, which a user may keep elsewhere on purpose: a link the user
  /// or root made stays and its target gets the new text; another user's is refused
  /// (LinkRefused).
  kFollow,
};

/// A DOS text file being written anew. The text goes to a temporary file in the same
/// directory; Close() syncs it and renames it over the old file, keeping the old file's
/// permission bits and group (and owner, as root). A file that is never closed, or whose
/// writing fails, is thrown away and the old file stays exactly as it was. A file the user
/// made read-only is not replaced: that raises the error DOS gave for it (75). Close()
/// returns only once the rename lasts (the directory synced, with any rename deferred to
/// it). Failures raise dos::Error with the run-time error code.
class OutputFile {
 public:
  OutputFile(std::filesystem::path target, WriteFaults* faults, AtLink at_link = AtLink::kReplace,
             DirSyncs* deferred = nullptr);
  OutputFile(OutputFile&&) noexcept;
  OutputFile& operator=(OutputFile&&) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// Writes text with no line end.
  void Write(std::string_view text);
  /// Writes text and CR LF.
  void WriteLine(std::string_view text = {});
  /// Finishes the file: flush, sync, rename over the target.
  void Close();
  /// Gives the new file the permission bits and group (and owner, as root) of source instead
  /// of the old target's: a copy is as private as what it copies.
  void KeepModeOf(std::filesystem::path source) { mode_from_ = std::move(source); }

 private:
  void Discard();
  [[noreturn]] void Fail(int err);  // discards, then raises the error for errno err
  void CountWrite();
  void Flush();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::filesystem::path mode_from_;  // empty: the old target's
  AtLink at_link_ = AtLink::kReplace;
  UniqueFd fd_;
  std::string buffer_;
  WriteFaults* faults_ = nullptr;
  DirSyncs* deferred_ = nullptr;
};

/// The directories where a rename has been made but not yet made to last. A back-up put in
/// place by a link waits for the data file's rename beside it, so that one sync of the
/// directory serves both; nothing reads the back-up in between.
class DirSyncs {
 public:
  DirSyncs() = default;
  DirSyncs(const DirSyncs&) = delete;
  DirSyncs& operator=(const DirSyncs&) = delete;
  /// Syncs what is still deferred, as well as it can.
  ~DirSyncs();
  void Defer(std::filesystem::path dir);
  /// Syncs dir and every deferred directory; raises the error of one that fails. While held,
  /// only defers dir.
  void SyncWith(const std::filesystem::path& dir, WriteFaults* faults);
  /// Holds every sync until Release: for steps that write several files in a row with
  /// nothing reading them in between, each file complete under its name whether its rename
  /// lasts or not, so that one sync of their directory at the end serves them all.
  void Hold() { held_ = true; }
  /// Ends the hold and syncs every deferred directory; raises the error of one that fails.
  void Release(WriteFaults* faults);

 private:
  std::vector<std::filesystem::path> dirs_;
  bool held_ = false;
};

/// Puts a second name, `to`, on the file `from` (after its links) by a hard link, replacing
/// whatever has that name (a link of it included), as a copy that costs no write. The rename
/// that puts it in place is deferred to the next OutputFile's sync of that directory.
/// Returns false, with nothing changed, where the file system cannot link the two (another
/// file system, no links, not allowed): the caller copies the bytes. A read-only `to` raises
/// 75; counts as one write for the faults.
bool LinkInPlaceOf(const std::filesystem::path& from, const std::filesystem::path& to,
                   WriteFaults* faults, DirSyncs* deferred);

/// Raises run-time error 75, naming the file, when path is an existing file the user made
/// read-only (no write permission for us, or no write bit at all when we run as root).
void RefuseReadOnly(const std::filesystem::path& path);

/// Removes what killed writes of the named files left in dir: the temporary files an
/// OutputFile makes beside its target (names compared without regard to case), and for a
/// name that is a symbolic link the user or root made, those beside the link's target. Only safe while the
/// data-directory lock is held, since a write in progress looks the same.
void RemoveLeftoverTemps(const std::filesystem::path& dir,
                         std::span<const std::string_view> names);

/// Test seam: makes the n-th write operation from now fail with a given run-time error code.
/// Every Write, WriteLine and Close of an OutputFile counts as one write operation.
class WriteFaults {
 public:
  /// Makes the n-th write from now (1 is the next) raise error_code.
  void FailAt(int n, int error_code) {
    countdown_ = n;
    code_ = error_code;
  }
  /// Counts one write; throws dos::Error when it is the one set to fail.
  void Count();
  int writes() const { return writes_; }
  /// Makes every sync of a directory from now fail with the host error err (0: none).
  void FailDirectorySyncs(int err) { dir_sync_error_ = err; }
  int dir_sync_error() const { return dir_sync_error_; }

 private:
  int countdown_ = 0;
  int code_ = 0;
  int writes_ = 0;
  int dir_sync_error_ = 0;
};

}  // namespace fwgt::dos
