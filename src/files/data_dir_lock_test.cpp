#include "files/data_dir_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "files/failure.h"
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

// A copy on another machine reaches the lock file through its server as a POSIX lock of the
// whole file (a lock daemon's, for a network client): it keeps us out, and we keep it out.
TEST(DataDirLockTest, APosixLockOfTheLockFileKeepsUsOutAndIsKeptOut) {
  TempDir dir;
  RealFileSystem host;
  const fs::path file = dir.path() / kLockFile;
  int to_child[2];
  int from_child[2];
  ASSERT_EQ(0, ::pipe(to_child));
  ASSERT_EQ(0, ::pipe(from_child));
  auto try_lock = [&file] {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(fd, F_SETLK, &whole) == 0 ? 'y' : 'n';
  };
  const pid_t child = ::fork();
  if (child == 0) {
    char c = try_lock();
    if (::write(from_child[1], &c, 1) != 1 || ::read(to_child[0], &c, 1) != 1) ::_exit(1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(1, ::read(from_child[0], &c, 1));
  ASSERT_EQ('y', c);
  EXPECT_FALSE(DataDirLock::Take(host, dir.path(), kLockFile, std::chrono::milliseconds(0)));
  ASSERT_EQ(1, ::write(to_child[1], &c, 1));
  ::waitpid(child, nullptr, 0);

  const std::optional<DataDirLock> held =
      DataDirLock::Take(host, dir.path(), kLockFile, std::chrono::milliseconds(0));
  ASSERT_TRUE(held);
  const pid_t other = ::fork();
  if (other == 0) ::_exit(try_lock() == 'n' ? 0 : 1);
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the POSIX lock was not held";
}

// The lock file is made for every user who may write the directory, whatever the umask.
TEST(DataDirLockTest, TheLockFileIsMadeWritableForWhoeverMayWriteTheDirectory) {
  const struct {
    mode_t dir;
    mode_t file;
  } cases[] = {{0755, 0644}, {0775, 0664}, {02775, 0664}, {0777, 0666}, {01777, 0666}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dir));
    TempDir dir;
    ASSERT_EQ(0, ::chmod(dir.path().c_str(), c.dir));
    const mode_t umask_before = ::umask(077);
    RealFileSystem host;
    const std::optional<DataDirLock> held =
        DataDirLock::Take(host, dir.path(), kLockFile, std::chrono::milliseconds(0));
    ::umask(umask_before);
    ASSERT_TRUE(held);
    struct stat st {};
    ASSERT_EQ(0, ::stat((dir.path() / kLockFile).c_str(), &st));
    EXPECT_EQ(c.file, st.st_mode & 07777);
  }
}

// The host's file system as a network one's client sees it: its type, the mount line of the
// directory's device, and the record locks it was asked for, which may fail.
class NetworkClient : public RealFileSystem {
 public:
  NetworkClient(const TempDir& dir, unsigned long long type, const std::string& options)
      : type_(type),
        mountinfo_(dir.path().parent_path() / (dir.path().filename().string() + ".mi")) {
    struct stat st {};
    ::stat(dir.path().c_str(), &st);
    const std::string line = "40 1 " + std::to_string(::major(st.st_dev)) + ":" +
                             std::to_string(::minor(st.st_dev)) + " / /share rw - " + options +
                             "\n";
    const int fd = ::open(mountinfo_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(static_cast<ssize_t>(line.size()), ::write(fd, line.data(), line.size()));
    ::close(fd);
  }
  ~NetworkClient() override { ::unlink(mountinfo_.c_str()); }

  int lock_error = 0;            // what each record lock fails with, 0: none
  bool lacks_ofd_locks = false;  // an older kernel: EINVAL for a lock of its own
  std::vector<int> commands;     // the record-lock commands asked for

  int FileSystemType(const fs::path&, unsigned long long& type) override {
    type = type_;
    return 0;
  }
  int Open(const fs::path& path, int flags, mode_t mode) override {
    return RealFileSystem::Open(path == "/proc/self/mountinfo" ? mountinfo_ : path, flags, mode);
  }
  int LockRecord(int fd, int command, struct ::flock& lock) override {
    commands.push_back(command);
    errno = command == F_OFD_SETLK && lacks_ofd_locks ? EINVAL : lock_error;
    return errno != 0 ? -1 : RealFileSystem::LockRecord(fd, command, lock);
  }

 private:
  unsigned long long type_;
  fs::path mountinfo_;
};

constexpr unsigned long long kNfs = 0x6969;
constexpr unsigned long long kFuse = 0x65735546;

// On a network file system only the lock file's POSIX lock keeps other machines' copies out:
// where the lock file cannot be used, or the mount keeps locks on this machine, the lock is
// refused with what to do; a directory lock of this machine alone never stands in for it.
TEST(DataDirLockTest, ANetworkDirectoryIsLockedThroughItsServerOrNotAtAll) {
  const struct {
    const char* title;
    unsigned long long type;
    const char* mount;
    bool plant_directory;
    const char* refused;  // what the refusal says, nullptr: the lock is taken
  } cases[] = {
      {"NFS", kNfs, "nfs srv:/tm rw,vers=3,local_lock=none", false, nullptr},
      {"GlusterFS", kFuse, "fuse.glusterfs srv:vol rw", false, nullptr},
      {"a planted directory", kFuse, "fuse.glusterfs srv:vol rw", true,
       ".fwgt.lock is a directory, not a plain file; on a FUSE file system only a lock on that "
       "file keeps out the copies of other machines sharing the directory. To go on, remove it"},
      {"nolock", kNfs, "nfs srv:/tm rw,vers=3,nolock,local_lock=all", false,
       " is on a NFS file system mounted with nolock, which keeps its locks on this machine"},
      {"local_lock=posix", kNfs, "nfs srv:/tm rw,vers=4.2,local_lock=posix", false,
       "mounted with local_lock=posix"},
      {"nobrl", 0xFE534D42, "cifs //nas/tm rw,nobrl", false, "mounted with nobrl"},
      {"a local disk through FUSE", kFuse, "fuseblk /dev/sdb1 rw", true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TempDir dir;
    if (c.plant_directory) fs::create_directory(dir.path() / kLockFile);
    NetworkClient host(dir, c.type, c.mount);
    try {
      const std::optional<DataDirLock> held =
          DataDirLock::Take(host, dir.path(), kLockFile, std::chrono::milliseconds(0));
      EXPECT_EQ(nullptr, c.refused);
      EXPECT_TRUE(held);
      EXPECT_EQ(std::vector<int>(c.plant_directory ? 0 : 1, F_OFD_SETLK), host.commands);
    } catch (const LockRefused& refused) {
      ASSERT_NE(nullptr, c.refused) << refused.what();
      EXPECT_NE(std::string::npos, std::string(refused.what()).find(c.refused)) << refused.what();
      EXPECT_TRUE(host.commands.empty());
    }
  }
}

// A record lock that fails for anything but another holder fails the lock with its cause; a
// kernel without locks of an open file's own has the process's.
TEST(DataDirLockTest, ALockThatCannotBeTakenIsAnErrorNeverPassedBy) {
  TempDir dir;
  NetworkClient failing(dir, kNfs, "nfs srv:/tm rw");
  failing.lock_error = ENOLCK;
  try {
    DataDirLock::Take(failing, dir.path(), kLockFile, std::chrono::milliseconds(0));
    ADD_FAILURE() << "the lock was taken";
  } catch (const HostError& e) {
    EXPECT_EQ(ENOLCK, e.err());
    EXPECT_NE(std::string::npos, std::string(e.what()).find(kLockFile)) << e.what();
  }
  NetworkClient older(dir, kNfs, "nfs srv:/tm rw");
  older.lacks_ofd_locks = true;
  EXPECT_TRUE(DataDirLock::Take(older, dir.path(), kLockFile, std::chrono::milliseconds(0)));
  EXPECT_EQ((std::vector<int>{F_OFD_SETLK, F_SETLK}), older.commands);
}

}  // namespace
}  // namespace fwgt::files
