#include "scenario.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "console/console.h"
#include "console/number_format.h"
#include "console/scripted_frontend.h"
#include "shell/program.h"
#include "shell/shell.h"

namespace fwgt::testing {

TempDir::TempDir() {
  static std::atomic<int> serial{0};
  path_ = std::filesystem::temp_directory_path() /
          ("fwgt-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, std::string_view bytes) const {
  std::filesystem::create_directories((path_ / name).parent_path());
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::Exists(const std::string& name) const {
  return std::filesystem::exists(path_ / name);
}

std::vector<std::string> TempDir::Names() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string Setup::Bytes() const {
  using console::NumberOut;
  std::string out = log_name + "\r\n" + log_path + "\r\n" + NumberOut(capacity) + "\r\n" +
                    NumberOut(display_format) + "\r\n" + sort + "\r\n" + backup + "\r\n" +
                    prompting + "\r\n" + NumberOut(leading) + "\r\n";
  for (const std::string& r : restrictions) out += r + "\r\n";
  return out;
}

std::string DataFileBytes(long date, long time, const std::vector<std::string>& names,
                          std::string_view signature) {
  using console::NumberOut;
  std::string out = std::string(signature) + "\r\n" + NumberOut(date) + "\r\n" +
                    NumberOut(time) + "\r\n" + NumberOut(static_cast<long long>(names.size())) +
                    "\r\n";
  for (const std::string& n : names) {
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

RunResult RunProgramIn(const std::filesystem::path& dir, std::string_view keys,
                       std::string_view command_tail,
                       const std::function<void(dos::Dos&)>& prepare) {
  console::ScriptedFrontend frontend(console::ParseKeys(keys));
  console::Console con(frontend);
  dos::Dos dos(dir, dos::DriveMap{});
  dos.set_clock([] { return dos::DateTime{2026, 12, 20, 12, 0, 0}; });
  if (prepare) prepare(dos);
  Program p(con, dos);
  std::string tail(command_tail);
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  p.unattended = tail.find("/U") != std::string::npos;

  RunResult result;
  try {
    result.status = shell::RunProgram(p).status;
  } catch (const console::InputExhausted&) {
    result.input_ran_out = true;
    result.status = -1;
  }
  result.waits = frontend.waits();
  result.final_screen = con.screen();
  result.keys_left = frontend.keys_left();
  return result;
}

std::string Rows(const console::Screen& s, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    std::string row = s.RowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    if (r > first) out += '\n';
    out += row;
  }
  return out;
}

}  // namespace fwgt::testing
