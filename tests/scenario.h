#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/frontend.h"
#include "console/screen.h"
#include "dos/dos.h"
#include "faulty_file_system.h"
#include "temp_dir.h"

namespace fwgt::testing {

/// Lines joined with CR LF, each line ended by one.
std::string Crlf(std::initializer_list<std::string_view> lines);

/// A setup.fwx in the program's written form.
struct Setup {
  std::string log_name = "TM.USE";
  std::string log_path;
  long capacity = 9999;
  long display_format = 0;
  std::string sort = "ENABLED";
  std::string backup = "NO";
  std::string prompting = "no";
  long leading = 3;
  std::vector<std::string> restrictions;
  std::string Bytes() const;
};

/// A file of the source tree (e.g. "demo/TM.USE"), byte for byte.
std::string ReadSourceFile(const std::string& name);

/// Copies the shipped demo directory's files into dir.
void CopyDemo(const TempDir& dir);

/// A data file's bytes: the signature, date, time and count lines, then the records.
std::string DataFileBytes(long date, long time, const std::vector<std::string>& names,
                          std::string_view signature = "FetchwrightCompendium v3.01");

/// The names F<first>.ZIP to F<last>.ZIP, in that order: a list as long as a test needs.
std::vector<std::string> NumberedNames(int first, int last);

/// One usage log line as the communications program writes it, e.g.
/// LogLine("13:45:03", "03-14-95", "Receive", "FILE.ZIP", "success").
std::string LogLine(std::string_view time, std::string_view date, std::string_view action,
                    std::string_view name, std::string_view result);

/// What a run of the whole program in-process left behind.
struct RunResult {
  std::vector<console::Screen> waits;  // the screen at every key wait, in order
  std::vector<console::Screen> key_waits;  // the screen at every wait that a key may cut short
  console::Screen final_screen;
  int status = 0;
  std::string report;          // what standard error says at the end, away from the screen
  bool input_ran_out = false;  // the run stopped at a key wait with no key left
  std::size_t keys_left = 0;
};

/// What a run stands on, for a test to adjust before it starts: the DOS layer (its printer)
/// and the file system under it (a write fault).
struct RunHost {
  dos::Dos& dos;
  FaultyFileSystem& disk;
};

/// Runs the program in dir with the keys (Key notation) and the command tail, the clock fixed
/// at 20 December 2026 12:00:00. `prepare` may adjust what the run stands on; `drives` maps
/// DOS drive letters; `key_wait` says what each wait that a key may cut short finds (by
/// default a key while keys are left).
RunResult RunProgramIn(const std::filesystem::path& dir, std::string_view keys,
                       std::string_view command_tail = "",
                       const std::function<void(RunHost&)>& prepare = {},
                       const dos::DriveMap& drives = {},
                       std::function<console::KeyWait(const console::Screen&)> key_wait = {});

/// Runs the program in dir as RunProgramIn does (no command tail), watching every read of the
/// bytes of `file` (a name in dir) as a slow disk makes the user watch it: at each such read,
/// before the bytes come, the screen a terminal shows then is added to `shown_at_reads`.
RunResult RunWithSlowReads(const std::filesystem::path& dir, std::string_view keys,
                           std::string_view file, std::vector<console::Screen>& shown_at_reads);

/// The rows first..last of a screen, trailing blanks removed, joined with '\n'.
std::string Rows(const console::Screen& s, int first, int last);

}  // namespace fwgt::testing
