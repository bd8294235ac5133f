/*
 * Makes the input of a test and runs the program's shell in-process on it. The text builders
 * produce bytes that a test writes into a temporary directory. RunProgramIn and RunWithSlowReads
 * both go through Run, which sets a scripted frontend, a console and a DOS layer over a
 * FaultyFileSystem, calls the shell once and copies the screens and the outcome into a RunResult.
 * Run builds these objects anew on each call, so a test sees the result and the files left in its
 * directory.
 */
#include "scenario.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "console/number_format.h"
#include "scripted_frontend.h"
#include "shell/error_report.h"
#include "shell/shell.h"

namespace fwgt::testing {

std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string ReadSourceFile(const std::string& name) {
  std::ifstream in(std::string(FWGT_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives no characters to insert, so the caller gets an empty
  // string.
  s << in.rdbuf();
  return s.str();
}

void CopyDemo(const TempDir& dir) {
  for (const char* f : {"setup.fwx", "ALPHA.FWX", "EXTEN.FWX", "TM.USE"}) {
    dir.Write(f, ReadSourceFile(std::string("demo/") + f));
  }
}

std::string Setup::Bytes() const {
  using console::NumberOut;
  std::string out = log_name + "\r\n" + log_path + "\r\n" + NumberOut(capacity) + "\r\n" +
                    NumberOut(display_format) + "\r\n" + sort + "\r\n" + backup + "\r\n" +
                    prompting + "\r\n" + NumberOut(leading) + "\r\n";
  // No count line precedes the restrictions: they are simply the lines after the eighth, and an
  // empty list ends the file there.
  for (const std::string& r : restrictions) out += r + "\r\n";
  return out;
}

std::vector<std::string> NumberedNames(int first, int last) {
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    const std::string number = std::to_string(n);
    names.push_back("F" + number + ".ZIP");
  }
  return names;
}

std::string DataFileBytes(long date, long time, const std::vector<std::string>& names,
                          std::string_view signature) {
  using console::NumberOut;
  std::string out = std::string(signature) + "\r\n" + NumberOut(date) + "\r\n" + NumberOut(time) +
                    "\r\n" + NumberOut(static_cast<long long>(names.size())) + "\r\n";
  for (const std::string& n : names) {
    // Each record is exactly 12 characters before its CR LF: "README" gets six blanks, and a
    // longer name loses its tail.
    std::string slot = n.substr(0, 12);
    slot.resize(12, ' ');
    out += slot + "\r\n";
  }
  return out;
}

std::string LogLine(std::string_view time, std::string_view date, std::string_view action,
                    std::string_view name, std::string_view result) {
  std::string line = std::string(time) + " " + std::string(date) + "  " + std::string(action) +
                     " " + std::string(name) + " ";
  // The result word ends the line; the columns between hold the transfer details.
  line += "Zmodem  12345 cps  ";
  line += result;
  return line;
}

namespace {

RunResult Run(const std::filesystem::path& dir, std::string_view keys,
              std::string_view command_tail,
              const std::function<void(RunHost&, const ScriptedFrontend&)>& prepare,
              const dos::DriveMap& drives,
              std::function<console::KeyWait(const console::Screen&)> key_wait) {
  ScriptedFrontend frontend(console::ParseKeys(keys));
  if (key_wait) frontend.set_key_wait(std::move(key_wait));
  console::Console con(frontend);
  FaultyFileSystem disk;
  dos::Dos dos(disk, dir, drives);
  dos.set_clock([] { return dos::DateTime{2026, 12, 20, 12, 0, 0}; });
  RunHost host{dos, disk};
  // Called after the clock and drives are set and before the shell starts, so what it changes on
  // the host holds for the whole run.
  if (prepare) prepare(host, frontend);
  RunResult result;
  const shell::Outcome outcome = shell::Run(con, dos, shell::IsUnattended(command_tail));
  result.input_ran_out = outcome.input_ran_out;
  // A run that stopped for want of keys has no exit status of its own; -1 keeps it from passing
  // for a normal end with 0.
  result.status = outcome.input_ran_out ? -1 : outcome.status;
  result.report = shell::ErrorReport(outcome, false);
  result.waits = frontend.waits();
  result.key_waits = frontend.key_waits();
  result.final_screen = con.screen();
  result.keys_left = frontend.keys_left();
  return result;
}

}  // namespace

RunResult RunProgramIn(const std::filesystem::path& dir, std::string_view keys,
                       std::string_view command_tail, const std::function<void(RunHost&)>& prepare,
                       const dos::DriveMap& drives,
                       std::function<console::KeyWait(const console::Screen&)> key_wait) {
  return Run(
      dir, keys, command_tail,
      [&prepare](RunHost& host, const ScriptedFrontend&) {
        // The default is an empty std::function, which would throw if called.
        if (prepare) prepare(host);
      },
      drives, std::move(key_wait));
}

RunResult RunWithSlowReads(const std::filesystem::path& dir, std::string_view keys,
                           std::string_view file, std::vector<console::Screen>& shown_at_reads) {
  return Run(dir, keys, "",
             [&](RunHost& host, const ScriptedFrontend& frontend) {
               // The hook outlives this lambda's call: it fires during the shell's run. The
               // frontend, a local of Run, and the caller's vector both last until that run is
               // over.
               host.disk.BeforeReading(std::string(file),
                                       [&] { shown_at_reads.push_back(frontend.shown()); });
             },
             {}, {});
}

std::string Rows(const console::Screen& s, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    std::string row = s.RowText(r);
    // For a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    // The separator goes in even before a blank row, so rows 3 to 5 always hold two '\n'.
    if (r > first) out += '\n';
    out += row;
  }
  return out;
}

}  // namespace fwgt::testing
