#include "files/data_dir_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/file_system.h"
#include "temp_dir.h"

namespace fwgt::files {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

constexpr std::string_view kLockFile = ".fwgt.lock";

// A user other than the one running the tests; no account is needed for the kernel to tell
// the two apart.
constexpr uid_t kOtherUser = 54321;

enum TakeResult { kTaken = 0, kBusy = 1, kFailed = 2 };

// Tries the lock on dir, without waiting, in a child process running as another user.
int TakeAsOtherUser(const fs::path& dir) {
  RealFileSystem host;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(kFailed);
    try {
      ::_exit(DataDirLock::Take(host, dir, kLockFile, std::chrono::milliseconds(0)) ? kTaken
                                                                                    : kBusy);
    } catch (...) {
      ::_exit(kFailed);
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
}

// A lock file another user made under umask 077 cannot be opened: the copy of a user who
// can still read the directory must wait all the same, and gets the lock once it is free.
TEST(DataDirLockTest, ALockFileOthersCannotOpenStillKeepsThemOut) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a copy as a second user";
  TempDir dir;
  fs::permissions(dir.path(), fs::perms(0755));
  const int made = ::open((dir.path() / kLockFile).c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_LE(0, made);
  ::close(made);
  ASSERT_EQ(0, ::chmod((dir.path() / kLockFile).c_str(), 0600));

  RealFileSystem host;
  {
    std::optional<DataDirLock> held =
        DataDirLock::Take(host, dir.path(), kLockFile, std::chrono::milliseconds(0));
    ASSERT_TRUE(held);
    EXPECT_EQ(kBusy, TakeAsOtherUser(dir.path()));
  }
  EXPECT_EQ(kTaken, TakeAsOtherUser(dir.path()));
}

// An older copy that locks the lock file alone is kept out too, and keeps us out.
TEST(DataDirLockTest, TheLockFileIsHeldAsWell) {
  TempDir dir;
  RealFileSystem host;
  std::optional<DataDirLock> held =
      DataDirLock::Take(host, dir.path(), kLockFile, std::chrono::milliseconds(0));
  ASSERT_TRUE(held);
  const int file = ::open((dir.path() / kLockFile).c_str(), O_RDONLY);
  ASSERT_LE(0, file);
  EXPECT_NE(0, ::flock(file, LOCK_EX | LOCK_NB));
  held.reset();
  ASSERT_EQ(0, ::flock(file, LOCK_EX | LOCK_NB));
  EXPECT_FALSE(DataDirLock::Take(host, dir.path(), kLockFile, std::chrono::milliseconds(0)));
  ::close(file);
}

}  // namespace
}  // namespace fwgt::files
