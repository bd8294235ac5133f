#include "files/pending_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

#include "files/failure.h"
#include "files/file_system.h"
#include "files/output_file.h"
#include "files/temp_names.h"
#include "files/unique_fd.h"
#include "files/write_target.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

// A second link to the file under a temporary name beside `to`; empty where the file system
// cannot link the two (another file system, no links, not allowed).
fs::path LinkBeside(FileSystem& host, const fs::path& from, const fs::path& to) {
  for (int attempt = 0;; ++attempt) {
    fs::path temp = TempNameFor(to);
    // No link is followed: `from` has none left to follow.
    if (host.Link(from, temp) == 0) return temp;
    if (errno == EEXIST && attempt < 100) continue;
    if (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == ENOTSUP ||
        errno == EOPNOTSUPP || errno == EACCES || errno == ENOSYS) {
      return {};
    }
    throw HostError(errno, "cannot write a new " + to.string() + " beside the old one", true);
  }
}

// The file's bytes under a temporary name beside `to`, as private as the file.
fs::path CopyBeside(FileSystem& host, const fs::path& from, const fs::path& to) {
  const UniqueFd in(host.Open(from, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0));
  if (!in.valid()) throw HostError(errno, from.string());
  OutputFile out(host, to);
  out.KeepModeOf(from);
  std::string chunk(kCopyChunk, '\0');
  for (;;) {
    const ssize_t n = host.Read(in.get(), chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw HostError(errno, from.string());
    if (n == 0) break;
    out.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
  }
  return out.CloseUnplaced();
}

// Raises what making the copy would raise before anything is written; the source's status.
struct stat CheckedSource(FileSystem& host, const fs::path& from, const fs::path& to) {
  struct stat src {};
  if (host.Stat(from, src) != 0) throw HostError(errno, from.string());
  struct stat old {};
  if (host.LinkStat(to, old) == 0) {
    if (S_ISDIR(old.st_mode)) throw HostError(EISDIR, to.string());
    if (S_ISREG(old.st_mode)) RefuseReadOnly(host, to);
  }
  // The copy is made beside its name, as a link or a new file.
  const fs::path dir = to.parent_path().empty() ? fs::path(".") : to.parent_path();
  if (host.Access(dir, W_OK | X_OK) != 0) {
    throw HostError(errno, "cannot write a new " + to.string() + " beside the old one", true);
  }
  return src;
}

}  // namespace

void PendingCopy::Check(FileSystem& host, const fs::path& from, const fs::path& to) {
  CheckedSource(host, from, to);
}

PendingCopy::PendingCopy(FileSystem& host, fs::path from, fs::path to)
    : host_(&host), to_(std::move(to)) {
  const struct stat src = CheckedSource(host, from, to_);
  if (src.st_nlink == 1) temp_ = LinkBeside(host, from, to_);
  if (temp_.empty()) temp_ = CopyBeside(host, from, to_);
}

PendingCopy::PendingCopy(PendingCopy&& other) noexcept
    : host_(other.host_), temp_(std::exchange(other.temp_, {})), to_(std::move(other.to_)) {}

PendingCopy& PendingCopy::operator=(PendingCopy&& other) noexcept {
  if (this != &other) {
    Remove();
    host_ = other.host_;
    temp_ = std::exchange(other.temp_, {});
    to_ = std::move(other.to_);
  }
  return *this;
}

PendingCopy::~PendingCopy() { Remove(); }

void PendingCopy::Remove() {
  if (temp_.empty()) return;
  host_->Unlink(temp_);
  temp_.clear();
}

void PendingCopy::Place(DirSyncs* syncs) {
  PutInPlace(*host_, std::exchange(temp_, {}), to_, syncs);
}

}  // namespace fwgt::files
