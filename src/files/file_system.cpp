/*
 * Passes file calls on to the kernel and reports a failure as the kernel does, by -1 with errno
 * set, which the caller must read before another call changes it. Where one kernel call is not
 * enough, the method loops, restores errno or converts the result to keep to that form.
 */
#include "files/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>

namespace fwgt::files {

namespace fs = std::filesystem;

int RealFileSystem::Open(const fs::path& path, int flags, mode_t mode) {
  return ::open(path.c_str(), flags, mode);
}

ssize_t RealFileSystem::Read(int fd, char* buffer, std::size_t size) {
  return ::read(fd, buffer, size);
}

int RealFileSystem::Write(int fd, std::string_view bytes) {
  // A write may take part of the bytes: if 4 of 10 go out, the next turn sends the last 6. Empty
  // input makes no call and returns 0.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    // A signal came before any byte was taken, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int RealFileSystem::SyncFile(int fd) { return ::fsync(fd); }

int RealFileSystem::StartSync(int fd) {
  // Length 0 reaches to the end of the file. This flag alone only starts the writing, so lasting
  // data still needs SyncFile.
  return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

int RealFileSystem::SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int rc = ::fsync(fd);
  // close may change errno, so the value fsync left is kept across it.
  const int err = errno;
  ::close(fd);
  errno = err;
  return rc;
}

int RealFileSystem::Rename(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str());
}

int RealFileSystem::Link(const fs::path& from, const fs::path& to) {
  return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
}

int RealFileSystem::Unlink(const fs::path& path) { return ::unlink(path.c_str()); }

int RealFileSystem::ChangeOwner(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}

int RealFileSystem::ChangeMode(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int RealFileSystem::Stat(const fs::path& path, struct ::stat& st) {
  return ::stat(path.c_str(), &st);
}

int RealFileSystem::LinkStat(const fs::path& path, struct ::stat& st) {
  return ::lstat(path.c_str(), &st);
}

int RealFileSystem::FileStat(int fd, struct ::stat& st) { return ::fstat(fd, &st); }

int RealFileSystem::Access(const fs::path& path, int mode) {
  return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS);
}

int RealFileSystem::ReadLink(const fs::path& path, fs::path& target) {
  std::error_code ec;
  // On failure target becomes empty, and the error code carries the errno value.
  target = fs::read_symlink(path, ec);
  if (!ec) return 0;
  errno = ec.value();
  return -1;
}

int RealFileSystem::Flock(int fd, int operation) { return ::flock(fd, operation); }

int RealFileSystem::LockRecord(int fd, int command, struct ::flock& lock) {
  // The F_OFD commands want l_pid to be 0 and fail with EINVAL otherwise.
  return ::fcntl(fd, command, &lock);
}

int RealFileSystem::ServerLinkCount(int fd, unsigned& links) {
  struct statx st {};
  // The empty name with AT_EMPTY_PATH asks about fd itself.
  if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_NLINK, &st) != 0) return -1;
  // A file system that cannot tell has its file named.
  links = (st.stx_mask & STATX_NLINK) != 0 ? st.stx_nlink : 1;
  return 0;
}

int RealFileSystem::FileSystemType(const fs::path& path, unsigned long long& type) {
  struct statfs st {};
  // type is set only on success. In a signed 32-bit f_type, 0xFE534D42 is negative and would widen
  // to 0xFFFFFFFFFE534D42 without the cast.
  if (::statfs(path.c_str(), &st) != 0) return -1;
  // The type is a 32-bit magic number, whatever the width of f_type.
  type = static_cast<std::uint32_t>(st.f_type);
  return 0;
}

std::chrono::steady_clock::time_point RealFileSystem::Now() {
  return std::chrono::steady_clock::now();
}

void RealFileSystem::Sleep(std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }

}  // namespace fwgt::files
