#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "dos/unique_fd.h"

namespace fwgt::dos {

class WriteFaults;

/// A DOS text file being written anew. The text goes to a temporary file in the same
/// directory; Close() syncs it and renames it over the old file, keeping the old file's
/// permission bits (and owner, as root) and writing through a symbolic link to its target.
/// A file that is never closed, or whose writing fails, is thrown away and the old file stays
/// exactly as it was. A file the user made read-only is not replaced: that raises the error
/// DOS gave for it (75). Failures raise dos::Error with the run-time error code.
class OutputFile {
 public:
  OutputFile(std::filesystem::path target, WriteFaults* faults);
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
  /// Gives the new file the permission bits (and owner, as root) of source instead of the
  /// old target's: a copy is as private as what it copies.
  void KeepModeOf(std::filesystem::path source) { mode_from_ = std::move(source); }

 private:
  void Discard();
  [[noreturn]] void Fail(int err);  // discards, then raises the error for errno err
  void CountWrite();
  void Flush();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::filesystem::path mode_from_;  // empty: the old target's
  UniqueFd fd_;
  std::string buffer_;
  WriteFaults* faults_ = nullptr;
};

/// Raises run-time error 75, naming the file, when path is an existing file the user made
/// read-only (no write permission for us, or no write bit at all when we run as root).
void RefuseReadOnly(const std::filesystem::path& path);

/// Removes what killed writes of the named files left in dir: the temporary files an
/// OutputFile makes beside its target (names compared without regard to case). Only safe
/// while the data-directory lock is held, since a write in progress looks the same.
void RemoveLeftoverTemps(const std::filesystem::path& dir,
                         std::initializer_list<std::string_view> names);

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

 private:
  int countdown_ = 0;
  int code_ = 0;
  int writes_ = 0;
};

}  // namespace fwgt::dos
