// The built program as cron runs it, with a second copy started beside it and killed at
// every write: the data files are never torn and no name is lost.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "scenario.h"
#include "update_fixtures.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

// Names NAME1.ZIP ... received a second apart from 09:00:00 on 14 March 1995.
std::string Downloads(int first, int last) {
  std::string log;
  for (int i = first; i <= last; ++i) {
    char time[9];
    std::snprintf(time, sizeof time, "09:%02d:%02d", i / 60, i % 60);
    log += Got(time, "03-14-95", ("NAME" + std::to_string(i) + ".ZIP").c_str()) + "\r\n";
  }
  return log;
}

// A running copy of the program in dir, /U, its standard input a pipe the test writes.
class RunningCopy {
 public:
  RunningCopy(const fs::path& dir, const std::string& tag) {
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
      ::execl(FWGT_BINARY, FWGT_BINARY, "/U", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe_fds[0]);
    input_ = pipe_fds[1];
  }
  ~RunningCopy() {
    if (input_ >= 0) ::close(input_);
  }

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

// The first copy stops at its back-up question while holding the data files; a second copy
// with a longer log starts meanwhile. Afterwards both files hold every name of both logs.
TEST(TwoCopiesTest, TwoUpdatesAtOnceLoseNoName) {
  TempDir dir;
  fwgt::testing::Setup setup = Sorting(true);
  setup.backup = "YES";
  setup.prompting = "yes";
  dir.Write("setup.fwx", setup.Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(0, 0, {}));
  dir.Write("EXTEN.FWX", DataFileBytes(0, 0, {}));
  dir.Write("TM.USE", Downloads(1, 5));

  RunningCopy first(dir.path(), "first");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // to its question
  dir.Write("TM.USE", Downloads(1, 10));
  RunningCopy second(dir.path(), "second");
  second.Type("\r\r");  // its two back-up questions
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  first.Type("\r\r");

  EXPECT_EQ(0, first.Wait()) << dir.Read(".out-first");
  EXPECT_EQ(0, second.Wait()) << dir.Read(".out-second");
  for (const char* file : {"ALPHA.FWX", "EXTEN.FWX"}) {
    const std::string bytes = dir.Read(file);
    for (int i = 1; i <= 10; ++i) {
      EXPECT_NE(std::string::npos, bytes.find("NAME" + std::to_string(i) + ".ZIP"))
          << file << " lacks NAME" << i << ".ZIP:\n"
          << bytes;
    }
  }
}

// Runs a shell command in dir; its exit status, or 128 + the signal that ended it.
int Shell(const fs::path& dir, const std::string& command) {
  const std::string line =
      "cd '" + dir.string() + "' && " + command + " </dev/null >/dev/null 2>&1";
  const int raw = std::system(line.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

bool CanTrace() {
  TempDir dir;
  return Shell(dir.path(), "strace -f -o /dev/null true") == 0;
}

void Prepare(const TempDir& dir) {
  fwgt::testing::Setup setup = Sorting(true);
  setup.backup = "YES";
  dir.Write("setup.fwx", setup.Bytes());
  dir.Write("ALPHA.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  dir.Write("EXTEN.FWX", DataFileBytes(950101, 0, {"A.ZIP", "C.ZIP"}));
  dir.Write("ALPHA.BAK", "the back-up before");
  dir.Write("TM.USE", Downloads(1, 3));
}

// The program is killed at each write-type system call of an update in turn. After each kill
// every file is old or new, never torn; the next run brings both data files to what an
// uninterrupted run makes, and leaves no temporary file behind.
TEST(KillTest, AKillAtAnyWriteTearsNothingAndTheNextRunLosesNothing) {
  if (!CanTrace()) GTEST_SKIP() << "strace cannot trace here (ptrace not permitted?)";
  TempDir reference;
  Prepare(reference);
  const std::string old_alpha = reference.Read("ALPHA.FWX");
  const std::string old_exten = reference.Read("EXTEN.FWX");
  const std::string old_backup = reference.Read("ALPHA.BAK");
  ASSERT_EQ(0, Shell(reference.path(), "'" FWGT_BINARY "' /U"));
  const std::string new_alpha = reference.Read("ALPHA.FWX");
  const std::string new_exten = reference.Read("EXTEN.FWX");

  int kills = 0;
  for (const char* call : {"write", "fsync", "rename", "unlink", "fchmod"}) {
    for (int n = 1; n < 200; ++n) {
      SCOPED_TRACE(std::string(call) + " #" + std::to_string(n));
      TempDir dir;
      Prepare(dir);
      // The leak checker cannot run under a tracer; the sanitized build would fail for that.
      const int status = Shell(dir.path(), std::string("ASAN_OPTIONS=detect_leaks=0 strace -f "
                                                       "-o /dev/null -e trace=") +
                                               call + " -e inject=" + call + ":signal=KILL:when=" +
                                               std::to_string(n) + " '" FWGT_BINARY "' /U");
      if (status != 128 + SIGKILL) {
        EXPECT_EQ(0, status);
        break;  // no n-th call: the run went through
      }
      ++kills;
      const std::string alpha = dir.Read("ALPHA.FWX");
      const std::string exten = dir.Read("EXTEN.FWX");
      EXPECT_TRUE(alpha == old_alpha || alpha == new_alpha) << alpha;
      EXPECT_TRUE(exten == old_exten || exten == new_exten) << exten;
      const std::string backup = dir.Read("ALPHA.BAK");
      EXPECT_TRUE(backup == old_backup || backup == old_alpha) << backup;

      EXPECT_EQ(0, Shell(dir.path(), "'" FWGT_BINARY "' /U"));
      EXPECT_EQ(new_alpha, dir.Read("ALPHA.FWX"));
      EXPECT_EQ(new_exten, dir.Read("EXTEN.FWX"));
      for (const std::string& name : dir.Names()) {
        EXPECT_EQ(std::string::npos, name.find(".fwgt-")) << name << " was left behind";
      }
    }
  }
  EXPECT_GT(kills, 10);
}

}  // namespace
}  // namespace fwgt::testing
