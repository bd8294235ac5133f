/*
 * Runs a command in a detached tmux server and drives it by starting the tmux client once per
 * call. The constructor picks a socket name that later calls pass with -L, so they reach this
 * server, and the destructor kills it. The program draws in its own time, so callers wait for text
 * before they act on the screen.
 */
#include "tmux_session.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace fwgt::testing {
namespace {

// Single quotes for the test's own fixed arguments.
std::string Quote(const std::string& s) {
  std::string out = "'";
  // Closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

bool TmuxSession::Available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::filesystem::path& dir, const std::string& command,
                         int width, int height) {
  static std::atomic<int> serial{0};
  socket_ = "fwgt-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  // Quoted as a whole below, so $? is expanded by the pane's shell once the command has ended, not
  // by the shell popen starts.
  const std::string inner = "cd " + Quote(dir.string()) + " && " + command +
                            "; echo \"[exit $?]\"; sleep 600";
  Tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " +
       std::to_string(height) + " " + Quote("TERM=xterm-256color; export TERM; " + inner));
}

TmuxSession::~TmuxSession() { Tmux("kill-server"); }

std::string TmuxSession::Tmux(const std::string& args) {
  // Error output is dropped, so a tmux call that fails usually shows only as an empty result.
  const std::string cmd = "tmux -L " + socket_ + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* f = ::popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
    ::pclose(f);
  }
  return out;
}

void TmuxSession::Type(const std::string& text) { Tmux("send-keys -t 0 -l " + Quote(text)); }

void TmuxSession::Press(const std::string& key) { Tmux("send-keys -t 0 " + key); }

void TmuxSession::Resize(int width, int height) {
  Tmux("resize-window -t 0 -x " + std::to_string(width) + " -y " + std::to_string(height));
}

bool TmuxSession::OnAlternateScreen() {
  return Tmux("display-message -p -t 0 '#{alternate_on}'") == "1\n";
}

std::string TmuxSession::Capture(bool with_colours) {
  return Tmux(std::string("capture-pane -t 0 -p") + (with_colours ? " -e" : ""));
}

bool TmuxSession::WaitFor(const std::string& text, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    // Text left from an earlier step matches at once, so wait for something the last key newly
    // brings up.
    if (Capture().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool TmuxSession::QuitAtMainMenu() {
  if (!WaitFor("Enter choice:")) return false;
  Type("7");
  return WaitFor("[exit 0]");
}

}  // namespace fwgt::testing
