/*
 * Starts the lab script as a child process and talks to it over two pipes: one is held open for as
 * long as the lab should live, the other brings back a line with the process ids of the machines.
 * The constructor waits for that line, and Run then enters a machine's namespaces through its
 * process id. The destructor closes the first pipe and waits for the child to end, by force if it
 * takes too long. Run needs a lab that is ready, since it picks its target from machines_.
 */
#include "glusterfs_lab.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace fwgt::testing {

namespace fs = std::filesystem;

namespace {

// Far beyond what setting up or taking down the lab takes.
constexpr auto kSetUpWithin = std::chrono::seconds(90);
constexpr auto kTakenDownWithin = std::chrono::seconds(30);

bool Have(const char* command) {
  return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs only in a forked child. The pointers borrow from args, which must stay alive until the
// exec. When that fails, _exit leaves without running the exit handlers or flushing the buffers
// copied from the parent.
[[noreturn]] void Exec(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string GlusterfsLab::Missing() {
  if (::geteuid() != 0) return "needs root, to make namespaces and mount a FUSE file system";
  if (::access("/dev/fuse", R_OK | W_OK) != 0) return "no /dev/fuse here";
  for (const char* command : {"unshare", "nsenter", "ip"}) {
    if (!Have(command)) return std::string(command) + " is not installed";
  }
  for (const char* command : {"glusterd", "gluster", "glusterfs"}) {
    if (!Have(command)) {
      return "GlusterFS is not installed (packages glusterfs-server and glusterfs-client)";
    }
  }
  return {};
}

GlusterfsLab::GlusterfsLab(const fs::path& dir) : dir_(dir) {
  int control[2];
  int report[2];
  // Close-on-exec keeps the child's spare pipe ends out of the lab; if it inherited the writing
  // end of control, closing ours would never give it an end of input. The dup2 copies lose the
  // flag and survive the exec.
  if (::pipe2(control, O_CLOEXEC) != 0 || ::pipe2(report, O_CLOEXEC) != 0) {
    why_ = "no pipes";
    return;
  }
  const fs::path log = dir_ / "lab.log";
  lab_ = ::fork();
  if (lab_ == 0) {
    ::dup2(control[0], STDIN_FILENO);
    ::dup2(report[1], STDOUT_FILENO);
    const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, STDERR_FILENO);
    // A new process namespace holds only the children of unshare, hence --fork: bash becomes its
    // first process. With --kill-child, killing unshare, which is the process lab_ names, also
    // kills bash.
    Exec({"unshare", "--pid", "--fork", "--kill-child", "bash",
          FWGT_SOURCE_DIR "/tests/glusterfs_lab.sh", dir_.string()});
  }
  ::close(control[0]);
  ::close(report[1]);
  control_ = control[1];

  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + kSetUpWithin;
  while (said.find('\n') == std::string::npos) {
    // Worked out anew each round, so output arriving in pieces can't stretch the total wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{report[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
      why_ = "the lab was not set up in time";
      break;
    }
    char buf[256];
    const ssize_t n = ::read(report[0], buf, sizeof buf);
    // End of input before a full line means the lab gave up; its log then becomes the reason.
    if (n <= 0) break;
    said.append(buf, static_cast<std::size_t>(n));
  }
  ::close(report[0]);
  std::istringstream words(said);
  std::string ready;
  pid_t server = 0;
  pid_t a = 0;
  pid_t b = 0;
  // From "ready 40 41 42", the server's 40 is read only to step over it, and machines_ becomes
  // {41, 42}. The ids must be those seen from this process, because nsenter looks them up here.
  if (words >> ready >> server >> a >> b && ready == "ready") {
    machines_ = {a, b};
  } else {
    why_ += (why_.empty() ? "" : ": ") + ReadAll(log);
  }
}

GlusterfsLab::~GlusterfsLab() {
  // Without pipes no child was started and lab_ is still -1, which kill would take as every
  // process it may signal.
  if (lab_ <= 0) return;
  ::close(control_);
  const auto deadline = std::chrono::steady_clock::now() + kTakenDownWithin;
  while (::waitpid(lab_, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      // Its namespace's first process goes with it, and the kernel ends the rest.
      ::kill(lab_, SIGKILL);
      ::waitpid(lab_, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int GlusterfsLab::Run(int machine, const fs::path& dir, const std::vector<std::string>& env,
                      const std::vector<std::string>& args, const fs::path& input,
                      const fs::path& output) const {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(input.empty() ? "/dev/null" : input.c_str(), O_RDONLY);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    // The directory is entered inside the machine: nsenter's own --wd opens it here, where
    // the volume is not mounted.
    std::vector<std::string> command = {
        "nsenter", "-t",        std::to_string(machines_.at(machine)),
        "-m",      "-n",        "-u",
        "-p",      "--",        "env",
        "-C",      dir.string()};
    // env takes NAME=value words up to the first word without "=", which it runs, so the variables
    // must come before args.
    command.insert(command.end(), env.begin(), env.end());
    command.insert(command.end(), args.begin(), args.end());
    Exec(command);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program that exits with 3 gives 3; an end by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace fwgt::testing
