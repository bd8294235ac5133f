#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "dos/command_output.h"
#include "dos/file_writes.h"
#include "dos/output_sink.h"

namespace fwgt::dos {

class Dos;

/// What a command line came to: whether it did what it was asked and, when it did not, the
/// cause in plain words (the spooler's own message, the file and the host's reason), for a
/// caller that must tell the user more than the DOS message does.
struct CommandResult {
  bool done = true;
  std::string cause;
  explicit operator bool() const { return done; }
};

/// Carries out one command line the way the DOS command interpreter would, built in: "cd"
/// (with "> FILE" to capture the directory), "copy A B", "copy FILE lpt1", "del FILE" and
/// "dir" with a path, wildcards and the /w and /p switches. Nothing typed ever reaches a
/// system shell. Failures are DOS messages in the output, never errors for the caller; the
/// result says whether the command did what it was asked.
CommandResult RunCommandLine(Dos& dos, std::string_view line, OutputSink& screen);

/// A back-up copy that "copy FROM TO" found it can make: the file FROM (after its links) and
/// the name TO, for the copy to be made later (MakeBackupCopy).
struct CopyToMake {
  std::filesystem::path from;
  std::filesystem::path to;
};

/// A back-up copy that "copy FROM TO" made (see RunBackupCopy) or checked (CheckBackupCopy).
struct BackupCopy {
  CommandResult result;
  /// The copy, made and waiting for its name; none when it was not made.
  std::optional<PendingCopy> copy;
  /// The copy checked and to be made; none when it cannot be.
  std::optional<CopyToMake> to_make;
  /// There was no file FROM to copy: nothing was lost.
  bool nothing_to_copy = false;
};

/// Runs "copy FROM TO" for the back-up of FROM, which is about to be replaced: the same
/// checks and the same lines on the screen as the command, but the copy takes the name TO
/// only when the caller places it, once the new FROM is in place, so it is never FROM under
/// a second name. `from_is` tells what FROM is: a data file, reached through the links the
/// user or root made (kFollow), or a file the program derives (kReplace), whose previous text
/// is the plain file of its name or nothing, never what a link of its name leads to.
BackupCopy RunBackupCopy(Dos& dos, std::string_view from, std::string_view to, AtLink from_is,
                         OutputSink& screen);

/// Runs "copy FROM TO" for the back-up of FROM as RunBackupCopy does, the same checks and the
/// same lines on the screen, but makes no file: a plan, which holds no lock, only learns that
/// the copy can be made; its commit makes it under the lock (MakeBackupCopy), of FROM as the
/// plan read it, so that every temporary file of ours exists only while the lock is held.
BackupCopy CheckBackupCopy(Dos& dos, std::string_view from, std::string_view to, AtLink from_is,
                           OutputSink& screen);

/// Makes the back-up copy CheckBackupCopy found, waiting for its name; raises the run-time
/// error of a copy that fails (a full disk).
PendingCopy MakeBackupCopy(Dos& dos, const CopyToMake& copy);

}  // namespace fwgt::dos
