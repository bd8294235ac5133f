/*
 * Runs a test's work in a forked child that gives up root for another user id, and brings back an
 * exit status or, through a pipe, a text. The alarm is set before the user is changed, so it
 * bounds the work too. The parent empties the pipe before it waits for the child: a text larger
 * than the pipe holds would otherwise leave both waiting.
 */
#include "other_user.h"

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace fwgt::testing {

namespace {

// A child hung by what it was given to do ends here rather than holding the test up.
constexpr unsigned kChildBoundSeconds = 30;

// The groups go first and the user id last: once root is given up, the process may no longer
// change its groups.
bool BecomeUser(uid_t user) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
}

}  // namespace

bool CanActAsOtherUsers() { return ::geteuid() == 0; }

int AsUser(uid_t user, const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(kChildBoundSeconds);
    if (!BecomeUser(user)) ::_exit(255);
    ::_exit(work() & 0xff);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

std::string TextAsUser(uid_t user, const std::function<std::string()>& work) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    ::alarm(kChildBoundSeconds);
    if (!BecomeUser(user)) ::_exit(255);
    const std::string text = work();
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return text;
}

void ShareWithEveryone(const std::filesystem::path& dir) { ::chmod(dir.c_str(), 0777); }

}  // namespace fwgt::testing
