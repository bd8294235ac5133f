// The built program as cron runs it, with a second copy started beside it and killed at
// every write: the data files are never torn and no name is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "backup_checks.h"
#include "run/constants.h"
#include "scenario.h"
#include "shell_run.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

// Names NAME1.ZIP ... NAME59.ZIP received a second apart from 09:00:00 on 14 March 1995.
std::string Downloads(int first, int last) {
  std::string log;
  for (int i = first; i <= last; ++i) {
    const std::string seconds = (i < 10 ? "0" : "") + std::to_string(i);
    log += Got(("09:00:" + seconds).c_str(), "03-14-95",
               ("NAME" + std::to_string(i) + ".ZIP").c_str()) +
           "\r\n";
  }
  return log;
}

// A running copy of the program in dir (with /U or none), its standard input a pipe the test
// writes.
class RunningCopy {
 public:
  RunningCopy(const fs::path& dir, const std::string& tag, const char* tail) {
    int pipe_fds[2];
    EXPECT_EQ(0, ::pipe(pipe_fds));
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipe_fds[0], STDIN_FILENO);
      ::close(pipe_fds[0]);
      ::close(pipe_fds[1]);
      int out = ::open((dir / (".out-" + tag)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
      if (::chdir(dir.c_str()) != 0) ::_exit(127);
      ::execl(FWGT_BINARY, FWGT_BINARY, tail, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe_fds[0]);
    input_ = pipe_fds[1];
  }
  // A copy a failed check left running is ended, so no test waits on it.
  ~RunningCopy() {
    if (input_ < 0) return;
    ::close(input_);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }

  pid_t pid() const { return pid_; }

  void Type(const std::string& keys) {
    EXPECT_EQ(static_cast<ssize_t>(keys.size()), ::write(input_, keys.data(), keys.size()));
  }
  int Wait() {
    ::close(input_);
    input_ = -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
};

// True when the process holds the advisory lock on file, as /proc/locks lists it: "1: FLOCK
// ADVISORY WRITE <pid> <major>:<minor>:<inode> 0 EOF" (a waiter's line has "->" second).
bool HoldsLock(pid_t pid, const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, owner, id;
    fields >> number >> kind >> mode >> access >> owner >> id;
    if (kind == "FLOCK" && owner == std::to_string(pid) &&
        id.substr(id.rfind(':') + 1) == std::to_string(st.st_ino)) {
      return true;
    }
  }
  return false;
}

// True when the process waits in a read of its standard input: a copy at a question.
bool WaitsForAKey(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, fd;
  syscall >> number >> fd;
  return number == std::to_string(SYS_read) && fd == "0x0";
}

// Polls until the condition holds; false when it did not within a bound far beyond any run.
bool Eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

Setup AskingForBackups() {
  Setup setup = Sorting(true);
  setup.backup = "YES";
  setup.prompting = "yes";
  return setup;
}

void ExpectEveryName(const TempDir& dir, const std::vector<std::string>& names) {
  for (const char* file : {"ALPHA.FWX", "EXTEN.FWX"}) {
    const std::string bytes = dir.Read(file);
    for (const std::string& name : names) {
      EXPECT_NE(std::string::npos, bytes.find(name)) << file << " lacks " << name << ":\n" << bytes;
    }
  }
}

std::vector<std::string> NamesOf(int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back("NAME" + std::to_string(i) + ".ZIP");
  return names;
}

// The first copy stops at its back-up question, the data files free; a second copy with a
// longer log runs through meanwhile. Afterwards both files hold every name of both logs.
TEST(TwoCopiesTest, TwoUpdatesAtOnceLoseNoName) {
  TempDir dir;
  dir.Write("setup.fwx", AskingForBackups().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
  dir.Write("EXTEN.FWX", DataFileBytes(0, 0, {}));
  dir.Write("TM.USE", Downloads(1, 5));

  const fs::path lock = dir.path() / kLockFile;
  RunningCopy first(dir.path(), "first", "/U");
  ASSERT_TRUE(Eventually([&] { return WaitsForAKey(first.pid()); })) << dir.Read(".out-first");
  EXPECT_FALSE(HoldsLock(first.pid(), lock));
  dir.Write("TM.USE", Downloads(1, 10));
  RunningCopy second(dir.path(), "second", "/U");
  second.Type("\r\r");  // its two back-up questions
  EXPECT_EQ(0, second.Wait()) << dir.Read(".out-second");
  first.Type("\r\r");

  EXPECT_EQ(0, first.Wait()) << dir.Read(".out-first");
  ExpectEveryName(dir, NamesOf(1, 10));
}

// A manual entry is accepted while a cron update waits at its back-up question between its
// load and its write: the entry merges at once, and the update then runs on the files the
// entry wrote.
TEST(TwoCopiesTest, AManualEntryAcceptedDuringAnUpdateLosesNoName) {
  TempDir dir;
  dir.Write("setup.fwx", AskingForBackups().Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
  dir.Write("EXTEN.FWX", DataFileBytes(0, 0, {}));
  dir.Write("TM.USE", Downloads(1, 5));

  const fs::path lock = dir.path() / kLockFile;
  RunningCopy update(dir.path(), "update", "/U");
  ASSERT_TRUE(Eventually([&] { return WaitsForAKey(update.pid()); })) << dir.Read(".out-update");
  EXPECT_FALSE(HoldsLock(update.pid(), lock));
  RunningCopy entry(dir.path(), "entry", "");
  // Two names, the review accepted, the two back-up questions, the last key, then quit.
  entry.Type("4typed1.zip\rtyped2.arc\r\ry\r\rx7");
  EXPECT_EQ(0, entry.Wait()) << dir.Read(".out-entry");
  update.Type("\r\r");

  EXPECT_EQ(0, update.Wait()) << dir.Read(".out-update");
  EXPECT_EQ(std::string::npos, dir.Read(".out-entry").find("Another copy"));
  std::vector<std::string> names = NamesOf(1, 5);
  names.insert(names.end(), {"TYPED1.ZIP", "TYPED2.ARC"});
  ExpectEveryName(dir, names);
}

struct KillCase {
  const char* title;
  const char* tail;            // the command tail
  const char* keys;            // standard input
  bool accepted_names_may_go;  // killed before the names were safe, they need not be there
  const char* backup_before = "the back-up before";  // ALPHA.BAK's text, nullptr: none
};

void Prepare(const TempDir& dir, const KillCase& c) {
  Setup setup = Sorting(true);
  setup.backup = "YES";
  dir.Write("setup.fwx", setup.Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  dir.Write("EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  if (c.backup_before != nullptr) dir.Write("ALPHA.BAK", c.backup_before);
  dir.Write("TM.USE", c.tail[0] != '\0' ? Downloads(1, 3) : "");
  dir.Write(".keys", c.keys);
}

// One fault injected into the built program at its n-th call of one kind: killed there, or
// that call failing with an I/O error.
struct Fault {
  const char* call;
  int n;
  bool kill;
};

// Runs the program in dir with the fault; its exit status (128 + 9 when killed) and whether
// the fault was met at all.
std::pair<int, bool> RunWithFault(const TempDir& dir, const KillCase& c, const Fault& f) {
  const std::string what = f.kill ? "signal=KILL" : "error=EIO";
  // The leak checker cannot run under a tracer; the sanitized build would fail for it.
  const int status =
      Shell(dir.path(),
            std::string("ASAN_OPTIONS=detect_leaks=0 strace -f -o .trace -e trace=") + f.call +
                " -e inject=" + f.call + ":" + what + ":when=" + std::to_string(f.n) +
                " '" FWGT_BINARY "' " + c.tail,
            ".keys");
  const bool met = f.kill ? status == 128 + SIGKILL
                          : dir.Read(".trace").find("(INJECTED)") != std::string::npos;
  fs::remove(dir / ".trace");
  return {status, met};
}

// The program is killed at each write-type system call of an operation in turn, or that call
// fails. After each fault every file is old or new, never torn, and each back-up a file of
// its own; the next run (an update, which also finishes a manual entry cut short) brings both
// data files to the same end as an uninterrupted run, or for names not yet safe when the
// fault came, both to their start; and no temporary file or second name stays.
void SweepFaults(const KillCase& c, bool kill) {
  TempDir reference;
  Prepare(reference, c);
  const std::string old_alpha = reference.Read("ALPHA.FWX");
  const std::string old_exten = reference.Read("EXTEN.FWX");
  ASSERT_EQ(0, Shell(reference.path(), std::string("'" FWGT_BINARY "' ") + c.tail, ".keys"));
  const std::string new_alpha = reference.Read("ALPHA.FWX");
  const std::string new_exten = reference.Read("EXTEN.FWX");
  ASSERT_NE(old_alpha, new_alpha);

  int faults = 0;
  for (const char* call : {"write", "fsync", "linkat", "rename", "unlink"}) {
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE(std::string(kill ? "killed at " : "failed ") + call + " #" + std::to_string(n));
      TempDir dir;
      Prepare(dir, c);
      const auto [status, met] = RunWithFault(dir, c, {call, n, kill});
      if (!met) {
        EXPECT_EQ(0, status);
        break;  // no n-th call: the run went through
      }
      ++faults;
      const std::string alpha = dir.Read("ALPHA.FWX");
      const std::string exten = dir.Read("EXTEN.FWX");
      EXPECT_TRUE(alpha == old_alpha || alpha == new_alpha) << alpha;
      EXPECT_TRUE(exten == old_exten || exten == new_exten) << exten;
      ExpectBackupsOfTheirOwn(dir, old_alpha, c.backup_before);

      dir.Write("TM.USE", c.tail[0] != '\0' ? Downloads(1, 3) : "");
      EXPECT_EQ(0, Shell(dir.path(), "'" FWGT_BINARY "' /U"));
      const bool at_start =
          dir.Read("ALPHA.FWX") == old_alpha && dir.Read("EXTEN.FWX") == old_exten;
      if (!(c.accepted_names_may_go && at_start)) {
        EXPECT_EQ(new_alpha, dir.Read("ALPHA.FWX"));
        EXPECT_EQ(new_exten, dir.Read("EXTEN.FWX"));
      }
      for (const std::string& name : dir.Names()) {
        EXPECT_EQ(std::string::npos, name.find(".fwgt-")) << name << " was left behind";
        EXPECT_NE("temp.fwx", name);
        const std::optional<struct stat> st = StatOf(dir / name);
        EXPECT_TRUE(st && (S_ISDIR(st->st_mode) || st->st_nlink == 1)) << name << " has two names";
      }
    }
  }
  EXPECT_GT(faults, 10);
}

TEST(KillTest, AnUpdateKilledAtAnyWriteTearsNothingAndLosesNothing) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  SweepFaults({"an update", "/U", "", false}, true);
  SweepFaults({"an update with no back-up before", "/U", "", false, nullptr}, true);
}

TEST(KillTest, AManualEntryKilledAtAnyWriteTearsNothingAndLosesNothing) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  SweepFaults({"a manual entry", "", "4d.zip\rb.arc\r\ryx7", true}, true);
}

TEST(KillTest, AnUpdateWhoseWriteFailsAtAnyCallTearsNothingAndLosesNothing) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  SweepFaults({"an update", "/U", "", false}, false);
  SweepFaults({"a manual entry", "", "4d.zip\rb.arc\r\ryx7\r7", true}, false);
}

}  // namespace
}  // namespace fwgt::testing
