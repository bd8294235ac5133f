#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

#include "dos/error.h"
#include "files/dir_syncs.h"
#include "files/file_version.h"
#include "files/output_file.h"
#include "files/pending_copy.h"

namespace fwgt::dos {

class Dos;

/// The safe file writing of files/, as the DOS layer hands it out: each host failure raises
/// the run-time error it reads as, so that the operations above see one kind of error.
using files::AtLink;
using files::FileVersion;

/// A DOS text file being written anew (see files::OutputFile).
class OutputFile {
 public:
  explicit OutputFile(files::OutputFile file) : file_(std::move(file)) {}

  /// Writes text with no line end.
  void Write(std::string_view text) {
    Mapped([&] { file_.Write(text); });
  }
  /// Writes text and CR LF.
  void WriteLine(std::string_view text = {}) {
    Mapped([&] { file_.WriteLine(text); });
  }
  /// Starts the text on its way to the disk (see files::OutputFile::StartSync).
  void StartSync() {
    Mapped([&] { file_.StartSync(); });
  }
  /// Finishes the text, complete but not yet under its name (see files::OutputFile::Sync).
  void Sync() {
    Mapped([&] { file_.Sync(); });
  }
  /// Finishes the file and puts it under its name.
  void Close() {
    Mapped([&] { file_.Close(); });
  }

 private:
  files::OutputFile file_;
};

/// The directory syncs of a stretch of writes (see files::DirSyncs), owned by the code that
/// makes them: each write it is handed (Dos::CreateOutput, PendingCopy::Place) leaves its
/// rename to its one Sync.
class DirSyncs {
 public:
  explicit DirSyncs(Dos& dos);

  /// Syncs every directory waiting; raises the error of one that fails.
  void Sync() {
    Mapped([&] { syncs_.Sync(); });
  }
  files::DirSyncs& syncs() { return syncs_; }

 private:
  files::DirSyncs syncs_;
};

/// A back-up copy waiting for its name (see files::PendingCopy).
class PendingCopy {
 public:
  explicit PendingCopy(files::PendingCopy copy) : copy_(std::move(copy)) {}

  /// Puts the copy in place; its rename is made to last by `syncs`, or at once without them.
  void Place(DirSyncs* syncs) {
    Mapped([&] { copy_.Place(syncs != nullptr ? &syncs->syncs() : nullptr); });
  }

 private:
  files::PendingCopy copy_;
};

}  // namespace fwgt::dos
