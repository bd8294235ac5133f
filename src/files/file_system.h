#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace fwgt::files {

/// The host's file system as the program reads, writes and locks its files through it: one
/// call for each host call, on whole buffers. Each returns what its host call returns, with
/// errno set on a failure. The program runs on RealFileSystem; a test hands in one of its own.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  /// open(2): a new descriptor, or -1.
  virtual int Open(const std::filesystem::path& path, int flags, mode_t mode) = 0;
  /// read(2): the bytes read into buffer (0 at the end), or -1.
  virtual ssize_t Read(int fd, char* buffer, std::size_t size) = 0;
  /// Writes all of bytes, as many write(2) calls as that takes; 0, or -1.
  virtual int Write(int fd, std::string_view bytes) = 0;
  /// fsync(2) of a file being written.
  virtual int SyncFile(int fd) = 0;
  /// Starts writing a file's dirty pages to the disk without waiting for them (Linux's
  /// sync_file_range): 0, or -1.
  virtual int StartSync(int fd) = 0;
  /// Makes the renames made in dir last: the directory opened and synced.
  virtual int SyncDirectory(const std::filesystem::path& dir) = 0;
  virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  /// link(2): a second name `to` for the file `from` (no link of it followed).
  virtual int Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual int Unlink(const std::filesystem::path& path) = 0;
  /// fchown(2); -1 for an id leaves it as it is.
  virtual int ChangeOwner(int fd, uid_t owner, gid_t group) = 0;
  /// fchmod(2).
  virtual int ChangeMode(int fd, mode_t mode) = 0;
  /// stat(2): the status of the file path leads to.
  virtual int Stat(const std::filesystem::path& path, struct ::stat& st) = 0;
  /// lstat(2): the status of path itself, a symbolic link as one.
  virtual int LinkStat(const std::filesystem::path& path, struct ::stat& st) = 0;
  /// fstat(2).
  virtual int FileStat(int fd, struct ::stat& st) = 0;
  /// faccessat(2) with the effective ids: whether we may read, write or search path.
  virtual int Access(const std::filesystem::path& path, int mode) = 0;
  /// readlink(2): what the symbolic link holds, into target.
  virtual int ReadLink(const std::filesystem::path& path, std::filesystem::path& target) = 0;
  /// flock(2).
  virtual int Flock(int fd, int operation) = 0;
  /// fcntl(2) with a record-lock command (F_OFD_SETLK, F_SETLK) and its lock.
  virtual int LockRecord(int fd, int command, struct ::flock& lock) = 0;
  /// statx(2) of an open file with AT_STATX_FORCE_SYNC: its count of names as the server of a
  /// network file system has it now (a local one's as ever).
  virtual int ServerLinkCount(int fd, unsigned& links) = 0;
  /// statfs(2): the type of the file system path is on.
  virtual int FileSystemType(const std::filesystem::path& path, unsigned long long& type) = 0;
  /// The time a wait for a lock is measured by.
  virtual std::chrono::steady_clock::time_point Now() = 0;
  /// Waits before a busy lock is tried again.
  virtual void Sleep(std::chrono::milliseconds pause) = 0;
};

/// The host's own file system: each call is the host call of its name.
class RealFileSystem : public FileSystem {
 public:
  int Open(const std::filesystem::path& path, int flags, mode_t mode) override;
  ssize_t Read(int fd, char* buffer, std::size_t size) override;
  int Write(int fd, std::string_view bytes) override;
  int SyncFile(int fd) override;
  int StartSync(int fd) override;
  int SyncDirectory(const std::filesystem::path& dir) override;
  int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int Unlink(const std::filesystem::path& path) override;
  int ChangeOwner(int fd, uid_t owner, gid_t group) override;
  int ChangeMode(int fd, mode_t mode) override;
  int Stat(const std::filesystem::path& path, struct ::stat& st) override;
  int LinkStat(const std::filesystem::path& path, struct ::stat& st) override;
  int FileStat(int fd, struct ::stat& st) override;
  int Access(const std::filesystem::path& path, int mode) override;
  int ReadLink(const std::filesystem::path& path, std::filesystem::path& target) override;
  int Flock(int fd, int operation) override;
  int LockRecord(int fd, int command, struct ::flock& lock) override;
  int ServerLinkCount(int fd, unsigned& links) override;
  int FileSystemType(const std::filesystem::path& path, unsigned long long& type) override;
  std::chrono::steady_clock::time_point Now() override;
  void Sleep(std::chrono::milliseconds pause) override;
};

}  // namespace fwgt::files
