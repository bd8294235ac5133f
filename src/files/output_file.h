#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/unique_fd.h"

namespace fwgt::files {

class DirSyncs;
class FileSystem;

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
/// returns once the rename lasts (its directory synced), or, handed the directory syncs of a
/// stretch of writes, leaves that to them. Failures raise files::Failure.
class OutputFile {
 public:
  OutputFile(FileSystem& host, std::filesystem::path target, AtLink at_link = AtLink::kReplace,
             DirSyncs* syncs = nullptr);
  OutputFile(OutputFile&&) noexcept;
  OutputFile& operator=(OutputFile&&) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  /// Writes text with no line end, at once: the program writes few and long texts (a list's
  /// records go in one), so the host's own buffers are buffer enough.
  void Write(std::string_view text);
  /// Writes text and CR LF, as one write.
  void WriteLine(std::string_view text = {});
  /// Starts the text written so far on its way to the disk, and goes on at once: files
  /// written together, each started before the first is synced, reach the disk in one go
  /// (their blocks in one journal commit where the file system keeps one), not one by one.
  void StartSync();
  /// Finishes the text: the old file's mode and owner, sync. The new file is then
  /// complete but not yet under its name; Close puts it there. For several files written
  /// together, each complete before the first takes its name.
  void Sync();
  /// Finishes the file: Sync unless done, then rename over the target.
  void Close();
  /// Finishes the file as Sync does and leaves it under its temporary name beside the
  /// target, which it returns, for a copy that takes its name later (PendingCopy): the caller
  /// renames or removes it.
  std::filesystem::path CloseUnplaced();
  /// Gives the new file the permission bits and group (and owner, as root) of source instead
  /// of the old target's: a copy is as private as what it copies.
  void KeepModeOf(std::filesystem::path source) { mode_from_ = std::move(source); }

 private:
  void Discard();
  [[noreturn]] void Fail(int err);  // discards, then raises the error for errno err

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::filesystem::path mode_from_;  // empty: the old target's
  std::optional<struct stat> old_;   // the old target, a plain file, as the write began
  FileSystem* host_;
  UniqueFd fd_;
  std::string line_;           // a line and its CR LF, written at once
  DirSyncs* syncs_ = nullptr;  // none: Close syncs the directory itself
};

}  // namespace fwgt::files
