#include "files/pending_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "files/failure.h"
#include "files/output_file.h"
#include "files/temp_names.h"
#include "files/unique_fd.h"
#include "files/write_faults.h"
#include "files/write_target.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

// A second link to the file under a temporary name beside `to`; empty where the file system
// cannot link the two (another file system, no links, not allowed).
fs::path LinkBeside(const fs::path& from, const fs::path& to) {
  for (int attempt = 0;; ++attempt) {
    fs::path temp = TempNameFor(to);
    // linkat without AT_SYMLINK_FOLLOW: `from` has no links left to follow.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, temp.c_str(), 0) == 0) return temp;
    if (errno == EEXIST && attempt < 100) continue;
    if (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == ENOTSUP ||
        errno == EOPNOTSUPP || errno == EACCES || errno == ENOSYS) {
      return {};
    }
    throw HostError(errno, "cannot write a new " + to.string() + " beside the old one", true);
  }
}

// The file's bytes under a temporary name beside `to`, as private as the file.
fs::path CopyBeside(const fs::path& from, const fs::path& to, WriteFaults* faults) {
  const UniqueFd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!in.valid()) throw HostError(errno, from.string());
  OutputFile out(to, faults);
  out.KeepModeOf(from);
  std::string chunk(kCopyChunk, '\0');
  for (;;) {
    const ssize_t n = ::read(in.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw HostError(errno, from.string());
    if (n == 0) break;
    out.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  return out.CloseUnplaced();
}

}  // namespace

PendingCopy::PendingCopy(fs::path from, fs::path to, WriteFaults* faults)
    : from_(std::move(from)), to_(std::move(to)), faults_(faults) {
  if (faults_ != nullptr) faults_->Count();
  Make();
}

void PendingCopy::Make() {
  struct stat src {};
  if (::stat(from_.c_str(), &src) != 0) throw HostError(errno, from_.string());
  struct stat old {};
  if (::lstat(to_.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) throw HostError(EISDIR, to_.string());
    if (S_ISREG(old.st_mode)) RefuseReadOnly(to_);
  }
  if (src.st_nlink == 1) temp_ = LinkBeside(from_, to_);
  if (temp_.empty()) temp_ = CopyBeside(from_, to_, faults_);
}

void PendingCopy::Keep() {
  struct stat st {};
  if (temp_.empty() || ::lstat(temp_.c_str(), &st) == 0) return;
  temp_.clear();
  Make();
}

PendingCopy::PendingCopy(PendingCopy&& other) noexcept
    : from_(std::move(other.from_)),
      temp_(std::exchange(other.temp_, {})),
      to_(std::move(other.to_)),
      faults_(other.faults_) {}

PendingCopy& PendingCopy::operator=(PendingCopy&& other) noexcept {
  if (this != &other) {
    Remove();
    from_ = std::move(other.from_);
    temp_ = std::exchange(other.temp_, {});
    to_ = std::move(other.to_);
    faults_ = other.faults_;
  }
  return *this;
}

PendingCopy::~PendingCopy() { Remove(); }

void PendingCopy::Remove() {
  if (temp_.empty()) return;
  ::unlink(temp_.c_str());
  temp_.clear();
}

void PendingCopy::Place(DirSyncs* syncs) {
  try {
    if (faults_ != nullptr) faults_->Count();
  } catch (const Failure&) {
    Remove();
    throw;
  }
  PutInPlace(std::exchange(temp_, {}), to_, syncs, faults_);
}

}  // namespace fwgt::files
