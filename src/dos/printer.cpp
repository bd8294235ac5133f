#include "dos/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dos/name_rules.h"
#include "dos/unique_fd.h"

extern char** environ;

namespace fwgt::dos {

namespace {

// What a report needs to come out as it was laid out: a driver would otherwise pick its own
// pitch and margins, move the text right and wrap every full-width line.
constexpr const char* kLayoutOptions[] = {"cpi=10",       "lpi=6",      "page-left=0",
                                          "page-right=0", "page-top=0", "page-bottom=0"};

// A spooler's message is shown on one screen line or two; more would be noise.
constexpr std::size_t kMessageLimit = 240;

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

// A spooler's standard error as one line: line ends and other control bytes become blanks,
// runs of blanks one blank, and the text is cut to what a screen line or two can show.
std::string OneLine(std::string_view text) {
  std::string line;
  for (char c : text) {
    const bool blank = IsControlByte(c) || c == ' ';
    if (blank) {
      if (!line.empty() && line.back() != ' ') line += ' ';
    } else {
      line += c;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line.size() > kMessageLimit) line = line.substr(0, kMessageLimit - 3) + "...";
  return line;
}

// Reads a pipe to its end, keeping what fits in the limit.
std::string ReadAll(int fd) {
  std::string text;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (text.size() < 4 * kMessageLimit) text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

struct SpoolerRun {
  bool started = false;  // the program could be started at all
  std::string failure;   // empty when it ran and reported success
};

// Starts one spooler command and waits for it, its standard error kept for the failure.
SpoolerRun RunSpooler(const std::vector<std::string>& command, const std::string& file) {
  std::vector<std::string> args = command;
  args.push_back(file);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string name = std::filesystem::path(command[0]).filename().string();

  SpoolerRun run;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    run.started = true;
    run.failure = "cannot start " + name + ": " + std::strerror(errno);
    return run;
  }
  UniqueFd messages(ends[0]);
  UniqueFd child_stderr(ends[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The spooler's output and any question it might ask stay off the program's screen; its
  // error messages are kept to tell the user what went wrong.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, child_stderr.get(), 2);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Only the child holds the writing end now, so the reading ends when the spooler does.
  child_stderr.Reset();
  if (spawned != 0) return run;
  run.started = true;
  const std::string message = OneLine(ReadAll(messages.get()));
  messages.Reset();
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      run.failure = "lost track of " + name + ": " + std::strerror(errno);
      return run;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return run;
  if (!message.empty()) {
    run.failure = message;
  } else if (WIFEXITED(status)) {
    run.failure = name + " ended with exit status " + std::to_string(WEXITSTATUS(status));
  } else {
    run.failure = name + " was stopped by signal " + std::to_string(WTERMSIG(status));
  }
  return run;
}

std::string HostFailure(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

Printer Printer::FromEnvironment() {
  const char* device = std::getenv("FWGT_LPT1");
  if (device != nullptr && *device != '\0') return ToDevice(device);
  const char* options = std::getenv("FWGT_LP_OPTIONS");
  return ToSpooler(SpoolerCommands(options != nullptr ? options : ""));
}

std::vector<std::vector<std::string>> Printer::SpoolerCommands(std::string_view user_options) {
  std::vector<std::string> lp = {"lp", "-s"};
  std::vector<std::string> lpr = {"lpr"};
  for (const char* option : kLayoutOptions) {
    for (std::vector<std::string>* command : {&lp, &lpr}) {
      command->push_back("-o");
      command->push_back(option);
    }
  }
  // The user's words come last, so that an option of theirs wins over ours.
  for (const std::string& word : Words(user_options)) {
    lp.push_back(word);
    lpr.push_back(word);
  }
  return {lp, lpr};
}

Printer Printer::ToDevice(std::filesystem::path device) {
  Printer p;
  p.device_ = std::move(device);
  return p;
}

Printer Printer::ToSpooler(std::vector<std::vector<std::string>> commands) {
  Printer p;
  p.spoolers_ = std::move(commands);
  return p;
}

std::string Printer::Print(const std::filesystem::path& file) const {
  return device_ ? PrintToDevice(file) : Spool(file);
}

std::string Printer::PrintToDevice(const std::filesystem::path& file) const {
  const UniqueFd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return HostFailure("cannot read", file);
  UniqueFd out(::open(device_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (!out.valid()) return HostFailure("cannot open FWGT_LPT1", *device_);
  std::string failure;
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = HostFailure("cannot read", file);
    if (n <= 0) break;
    if (!WriteAll(out.get(), buf, static_cast<std::size_t>(n))) {
      failure = HostFailure("cannot write to FWGT_LPT1", *device_);
      break;
    }
  }
  if (!out.Close() && failure.empty()) {
    failure = HostFailure("cannot write to FWGT_LPT1", *device_);
  }
  return failure;
}

std::string Printer::Spool(const std::filesystem::path& file) const {
  for (const std::vector<std::string>& command : spoolers_) {
    if (command.empty()) continue;
    SpoolerRun run = RunSpooler(command, file.string());
    // The next spooler is tried only when this one is not installed; one that ran and
    // failed has had its try.
    if (run.started) return run.failure;
  }
  return "no print spooler was found (lp or lpr)";
}

}  // namespace fwgt::dos
