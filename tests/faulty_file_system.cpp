/*
 * Passes file operations on to the host's file system, except where a test has armed a fault, a
 * wait or a pretended answer. Write, SyncFile, Link and the renaming of linked copies share one
 * counter, so a single number picks the step that fails. Open and Link record paths that Read and
 * Rename look up later.
 */
#include "faulty_file_system.h"

#include <cerrno>
#include <utility>

namespace fwgt::testing {

namespace fs = std::filesystem;

void FaultyFileSystem::FailWriteAt(int n, int err) {
  countdown_ = n;
  err_ = err;
  // Counted looks at fault_ first, so one left from an earlier call would win over err.
  fault_ = nullptr;
}

void FaultyFileSystem::FailWriteAt(int n, std::exception_ptr fault) {
  countdown_ = n;
  fault_ = std::move(fault);
}

void FaultyFileSystem::BeforeReading(std::string name, std::function<void()> wait) {
  read_waits_[std::move(name)] = std::move(wait);
}

// With n = 3, two calls bring the countdown to 1 and pass, the third reaches 0 and fails, and
// later ones find 0 and pass: a fault strikes once. The failing step still adds to writes_.
bool FaultyFileSystem::Counted() {
  ++writes_;
  if (countdown_ <= 0 || --countdown_ != 0) return true;
  if (fault_) std::rethrow_exception(fault_);
  errno = err_;
  return false;
}

int FaultyFileSystem::Open(const fs::path& path, int flags, mode_t mode) {
  const int fd = RealFileSystem::Open(path, flags, mode);
  if (fd >= 0) opened_[fd] = path;
  return fd;
}

ssize_t FaultyFileSystem::Read(int fd, char* buffer, std::size_t size) {
  if (const auto file = opened_.find(fd); file != opened_.end()) {
    if (const auto wait = read_waits_.find(file->second.filename().string());
        wait != read_waits_.end()) {
      wait->second();
    }
  }
  return RealFileSystem::Read(fd, buffer, size);
}

int FaultyFileSystem::Write(int fd, std::string_view bytes) {
  return Counted() ? RealFileSystem::Write(fd, bytes) : -1;
}

int FaultyFileSystem::SyncFile(int fd) { return Counted() ? RealFileSystem::SyncFile(fd) : -1; }

int FaultyFileSystem::SyncDirectory(const fs::path& dir) {
  if (dir_sync_error_ == 0) return RealFileSystem::SyncDirectory(dir);
  errno = dir_sync_error_;
  return -1;
}

int FaultyFileSystem::Rename(const fs::path& from, const fs::path& to) {
  // Only a copy's rename counts: an output file's is part of its close, counted at its sync.
  if (linked_.erase(from) != 0 && !Counted()) return -1;
  return RealFileSystem::Rename(from, to);
}

int FaultyFileSystem::Link(const fs::path& from, const fs::path& to) {
  if (!Counted()) return -1;
  const int rc = RealFileSystem::Link(from, to);
  if (rc == 0) linked_.insert(to);
  return rc;
}

int FaultyFileSystem::FileSystemType(const std::filesystem::path& path, unsigned long long& type) {
  if (file_system_type_ == 0) return RealFileSystem::FileSystemType(path, type);
  type = file_system_type_;
  return 0;
}

std::chrono::steady_clock::time_point FaultyFileSystem::Now() {
  // Skipped pauses are added to the real clock, so a loop waiting for a deadline still sees it
  // arrive.
  return RealFileSystem::Now() + skipped_;
}

void FaultyFileSystem::Sleep(std::chrono::milliseconds pause) {
  if (skip_lock_waits_) {
    skipped_ += pause;
  } else {
    RealFileSystem::Sleep(pause);
  }
}

}  // namespace fwgt::testing
