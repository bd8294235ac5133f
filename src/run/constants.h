#pragma once

#include <string_view>

namespace fwgt {

/// The program's constants: its version text and code, and the table of its own files.
inline constexpr std::string_view kProductName = "FetchwrightCompendium";
inline constexpr std::string_view kVersionText = "3.01";
inline constexpr std::string_view kVersionCode = "301";

/// The files that belong to one list: its data file, the default name of the data file's
/// back-up (its name less the last four characters, then ".BAK"), its report, and the
/// previous report kept beside it.
struct ListFiles {
  std::string_view data;
  std::string_view backup;
  std::string_view report;
  std::string_view report_backup;
};

/// Every file the program keeps in the data directory, each name written here alone.
inline constexpr ListFiles kAlphaFiles{"ALPHA.FWX", "ALPHA.BAK", "alphaprn.fwx", "alphaprn.bak"};
inline constexpr ListFiles kExtenFiles{"EXTEN.FWX", "EXTEN.BAK", "extenprn.fwx", "extenprn.bak"};
inline constexpr std::string_view kAlphaFile = kAlphaFiles.data;
inline constexpr std::string_view kExtenFile = kExtenFiles.data;
inline constexpr std::string_view kSetupFile = "setup.fwx";
/// The file that carries a manual entry's names from the alphabetical merge to the extension
/// pass. It is made to last before ALPHA.FWX is replaced and deleted only once EXTEN.FWX has
/// been written, so finding it means a manual entry stopped between the two.
inline constexpr std::string_view kHandOverFile = "temp.fwx";
/// A back-up named by the user, as far as a name can tell: the extension of the default ones.
inline constexpr std::string_view kUserNamedBackups = "*.BAK";
/// The data directory's lock file, which every copy locks, on every machine sharing it.
inline constexpr std::string_view kLockFile = ".fwgt.lock";
/// Where each usage log's last entry taken into each list is kept, beside the lists: the
/// logs of several machines feed one record. A name no DOS copy takes for one of its own.
inline constexpr std::string_view kMarksFile = ".fwgt.marks";
/// The file the DOS program captures the current directory in: this one keeps the capture in
/// memory, but a DOS copy sharing the directory still makes it there.
inline constexpr std::string_view kCurrentDirectoryFile = "curdir.fwx";

/// The program's own files in the data directory, which a back-up never replaces (nor the
/// usage log, wherever the configuration puts it).
inline constexpr std::string_view kOwnFiles[] = {
    kAlphaFiles.data, kAlphaFiles.report, kAlphaFiles.report_backup,
    kExtenFiles.data, kExtenFiles.report, kExtenFiles.report_backup,
    kSetupFile,       kHandOverFile,      kCurrentDirectoryFile,
    kLockFile,        kMarksFile};

/// The files whose killed writes the clean-up looks for: every file above that is written.
inline constexpr std::string_view kWrittenFiles[] = {
    kAlphaFiles.data,  kAlphaFiles.backup, kAlphaFiles.report, kAlphaFiles.report_backup,
    kExtenFiles.data,  kExtenFiles.backup, kExtenFiles.report, kExtenFiles.report_backup,
    kUserNamedBackups, kSetupFile,         kHandOverFile,      kMarksFile};

}  // namespace fwgt
