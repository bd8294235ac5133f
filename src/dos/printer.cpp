#include "dos/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dos/unique_fd.h"

extern char** environ;

namespace fwgt::dos {

namespace {

constexpr const char* kFailure = "Write fault error writing device LPT1";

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

// Starts one spooler command and waits for it; true when it ran and reported success.
// Sets `started` when the program could be started at all.
bool RunSpooler(const std::vector<std::string>& command, const std::string& file, bool& started) {
  std::vector<std::string> args = command;
  args.push_back(file);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The spooler's own messages and any question it might ask stay off the program's screen.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  started = err == 0;
  if (!started) return false;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Printer Printer::FromEnvironment() {
  const char* device = std::getenv("FWGT_LPT1");
  if (device != nullptr && *device != '\0') return ToDevice(device);
  return ToSpooler({{"lp", "-s"}, {"lpr"}});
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
  if (!in.valid()) return kFailure;
  UniqueFd out(::open(device_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (!out.valid()) return kFailure;
  bool ok = true;
  char buf[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(out.get(), buf, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  if (!out.Close()) ok = false;
  return ok ? std::string() : kFailure;
}

std::string Printer::Spool(const std::filesystem::path& file) const {
  for (const std::vector<std::string>& command : spoolers_) {
    if (command.empty()) continue;
    bool started = false;
    bool printed = RunSpooler(command, file.string(), started);
    // The next spooler is tried only when this one is not installed; one that ran and
    // failed has had its try.
    if (started) return printed ? std::string() : kFailure;
  }
  return kFailure;
}

}  // namespace fwgt::dos
