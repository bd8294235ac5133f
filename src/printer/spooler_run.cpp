#include "printer/spooler_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "files/unique_fd.h"

extern char** environ;

namespace fwgt::printer {

using files::UniqueFd;

namespace {

// How often the end of a program is looked for where the system cannot tell it at once.
constexpr std::chrono::milliseconds kExitLook{50};

// The environment with the C locale's messages in place of the user's.
std::vector<std::string> CMessagesEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("LC_ALL=") || entry.starts_with("LC_MESSAGES=") ||
        entry.starts_with("LANGUAGE=")) {
      continue;
    }
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C");
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// True once the program has ended; it is left to be reaped, so that its process group stays
// its own until that is ended too.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

}  // namespace

BoundedRun RunWithin(std::vector<std::string> args, int kept, WaitFor wait_for,
                     std::chrono::milliseconds bound, std::size_t limit, bool c_messages) {
  BoundedRun run;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return run;
  UniqueFd output(ends[0]);
  UniqueFd child_end(ends[1]);

  std::vector<char*> argv = Pointers(args);
  std::vector<std::string> env_texts;
  std::vector<char*> env;
  if (c_messages) {
    env_texts = CMessagesEnvironment();
    env = Pointers(env_texts);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, kept == 1 ? 2 : 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, child_end.get(), kept);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  run.started = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(),
                             c_messages ? env.data() : environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // Only the child holds the writing end now, so the reading ends when the child does.
  child_end.Reset();
  if (!run.started) return run;

  // The end of the program wakes the wait where the system can tell it (a pidfd); elsewhere
  // it is looked for now and then.
  const UniqueFd ended(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  const auto end = std::chrono::steady_clock::now() + bound;
  bool output_open = true;
  bool exited = false;
  for (;;) {
    if (wait_for == WaitFor::kOutputEnd ? !output_open : exited) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd ready[2];
    nfds_t watched = 0;
    if (output_open) ready[watched++] = {output.get(), POLLIN, 0};
    if (ended.valid()) ready[watched++] = {ended.get(), POLLIN, 0};
    const auto timeout = ended.valid() ? left : std::min(left, kExitLook);
    if (::poll(ready, watched, static_cast<int>(timeout.count())) < 0 && errno != EINTR) break;
    if (output_open && (ready[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
      char buf[4096];
      const ssize_t n = ::read(output.get(), buf, sizeof buf);
      if (n == 0 || (n < 0 && errno != EINTR)) output_open = false;
      if (n > 0 && run.output.size() < limit) run.output.append(buf, static_cast<std::size_t>(n));
    }
    exited = exited || Ended(pid);
  }
  // What an ended program wrote last is in the pipe still, even if something it started
  // holds the pipe open.
  if (exited && output_open && ::fcntl(output.get(), F_SETFL, O_NONBLOCK) == 0) {
    char buf[4096];
    for (ssize_t n; (n = ::read(output.get(), buf, sizeof buf)) > 0;) {
      if (run.output.size() < limit) run.output.append(buf, static_cast<std::size_t>(n));
    }
  }
  run.in_time = wait_for == WaitFor::kOutputEnd ? !output_open : exited;
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = status;
  return run;
}

std::string BoundText(std::chrono::milliseconds bound) {
  if (bound.count() % 1000 == 0) {
    const long long seconds = bound.count() / 1000;
    return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
  }
  return std::to_string(bound.count()) + " milliseconds";
}

}  // namespace fwgt::printer
