#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/failure.h"
#include "files/own_links.h"
#include "files/temp_names.h"
#include "files/write_faults.h"
#include "files/write_target.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

UniqueFd CreateTemp(const fs::path& target, fs::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempNameFor(target);
    // 0666 lets the umask decide the bits of a file that is new.
    UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.valid()) return fd;
    if (errno != EEXIST) {
      int err = errno;
      temp.clear();
      throw HostError(err, "cannot write a new " + target.string() + " beside the old one", true);
    }
  }
  temp.clear();
  throw HostError(EEXIST, target.string());
}

// The file whose mode, group and owner a new file takes: a symbolic link that is being
// replaced hands on nothing (its own bits say nothing), and a source given is followed.
bool ModeSource(const fs::path& path, bool follow, struct stat& st) {
  int rc = follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  return rc == 0 && S_ISREG(st.st_mode);
}

}  // namespace

OutputFile::OutputFile(fs::path target, WriteFaults* faults, AtLink at_link, DirSyncs* syncs)
    : target_(at_link == AtLink::kFollow ? FollowOwnLinks(std::move(target)) : std::move(target)),
      at_link_(at_link),
      faults_(faults),
      syncs_(syncs) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target_, ec);
  if (fs::is_directory(status)) throw HostError(EISDIR, target_.string());
  if (!fs::is_symlink(status)) RefuseReadOnly(target_);
  fd_ = CreateTemp(target_, temp_);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      mode_from_(std::move(other.mode_from_)),
      at_link_(other.at_link_),
      fd_(std::move(other.fd_)),
      buffer_(std::move(other.buffer_)),
      faults_(other.faults_),
      syncs_(other.syncs_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    mode_from_ = std::move(other.mode_from_);
    at_link_ = other.at_link_;
    fd_ = std::move(other.fd_);
    buffer_ = std::move(other.buffer_);
    faults_ = other.faults_;
    syncs_ = other.syncs_;
  }
  return *this;
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (temp_.empty()) return;
  fd_.Reset();
  ::unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

void OutputFile::Fail(int err) {
  Discard();
  throw HostError(err, target_.string());
}

void OutputFile::CountWrite() {
  if (!fd_.valid()) throw NotOpen(target_);
  if (faults_ == nullptr) return;
  try {
    faults_->Count();
  } catch (const HostError& e) {
    Discard();
    throw HostError(e.err(), target_.string());
  }
}

void OutputFile::Flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    ssize_t n = ::write(fd_.get(), buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void OutputFile::Write(std::string_view text) {
  CountWrite();
  buffer_ += text;
  if (buffer_.size() >= kFlushAt) Flush();
}

void OutputFile::WriteLine(std::string_view text) {
  CountWrite();
  buffer_ += text;
  buffer_.append("\r\n", 2);
  if (buffer_.size() >= kFlushAt) Flush();
}

void OutputFile::Sync() {
  CountWrite();
  Flush();
  struct stat old {};
  const bool given = !mode_from_.empty();
  if (ModeSource(given ? mode_from_ : target_, given || at_link_ == AtLink::kFollow, old)) {
    // The owner first: a change of owner or group clears the set-id bits the mode restores.
    // Root keeps the owner too; anyone else may keep a group it belongs to, and a file shared
    // by a group stays readable by the others only if it does.
    if (::geteuid() == 0) {
      if (::fchown(fd_.get(), old.st_uid, old.st_gid) != 0) Fail(errno);
    } else if (::fchown(fd_.get(), static_cast<uid_t>(-1), old.st_gid) != 0 && errno != EPERM) {
      Fail(errno);
    }
    if (::fchmod(fd_.get(), old.st_mode & 07777) != 0) Fail(errno);
  }
  // A failed sync is not retried: what the kernel failed to write may already be lost.
  if (::fsync(fd_.get()) != 0) Fail(errno);
  if (!fd_.Close()) Fail(errno);
}

fs::path OutputFile::CloseUnplaced() {
  Sync();
  return std::exchange(temp_, {});
}

void OutputFile::Close() {
  if (fd_.valid()) Sync();
  if (temp_.empty()) throw NotOpen(target_);
  // Every write is a new file renamed into place, never a change to an existing one: that
  // is what lets a back-up be a second link to the data file it backs up.
  PutInPlace(std::exchange(temp_, {}), target_, syncs_, faults_);
}

}  // namespace fwgt::files
