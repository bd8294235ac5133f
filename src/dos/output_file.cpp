#include "dos/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <utility>

#include "dos/drives.h"
#include "dos/error.h"
#include "dos/own_links.h"
#include "dos/owner.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFlushAt = 64 * 1024;
// A temporary file is named "." + target + kTempMark + digits.
constexpr std::string_view kTempMark = ".fwgt-";
constexpr int kMaxLinks = 40;

// The file a write really replaces: a symbolic link stays a link, and its target gets the
// new text.
fs::path FollowLinks(fs::path p) {
  for (int hops = 0; hops < kMaxLinks; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    fs::path link = fs::read_symlink(p, ec);
    if (ec) throw HostError(ec.value(), p.string());
    p = link.is_absolute() ? link : p.parent_path() / link;
  }
  throw HostError(ELOOP, p.string());
}

// A fresh temporary name beside the target; the dot keeps it out of DOS listings.
fs::path TempName(const fs::path& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  return target.parent_path() / ("." + target.filename().string() + std::string(kTempMark) +
                                 std::to_string(random() % 1000000000));
}

UniqueFd CreateTemp(const fs::path& target, fs::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempName(target);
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

// Makes the renames in dir last; a file system that cannot sync a directory has nothing
// more to give.
void SyncDirectory(const fs::path& dir, WriteFaults* faults) {
  int err = faults != nullptr ? faults->dir_sync_error() : 0;
  if (err == 0) {
    const fs::path& named = dir.empty() ? fs::path(".") : dir;
    const UniqueFd fd(::open(named.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid() || ::fsync(fd.get()) != 0) err = errno;
  }
  if (err == 0 || err == EINVAL) return;
  throw HostError(err, dir.string() + ": a file was renamed there, but the directory could not "
                                      "be synced, so the change may not last");
}

// The target name of one of our temporary files, or empty for any other name.
std::string_view TempTarget(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return {};
  std::size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark < 2) return {};
  std::string_view digits = name.substr(mark + kTempMark.size());
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return {};
  }
  return name.substr(1, mark - 1);
}

}  // namespace

void RefuseReadOnly(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  bool read_only = (st.st_mode & 0222) == 0 ||
                   (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES);
  if (!read_only) return;
  // In a shared directory the file may be another user's, made under a strict umask: only
  // they can make it writable, so the user is told whose it is.
  if (IsOwnOrRoots(st.st_uid)) {
    throw Error(code::kPathFileAccess, path.string() + ": the file is read-only");
  }
  throw Error(code::kPathFileAccess, path.string() + ": the file is read-only to you: it belongs to " +
                                         UserName(st.st_uid));
}

namespace {

// Removes our temporary files in dir whose target is accepted by `ours`.
template <typename Ours>
void RemoveTempsIn(const fs::path& dir, Ours ours) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    std::string_view target = TempTarget(name);
    if (!target.empty() && ours(target)) fs::remove(entry.path(), ec);
  }
}

}  // namespace

void RemoveLeftoverTemps(const fs::path& dir, std::span<const std::string_view> names) {
  auto named = [&names](std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [name](std::string_view ours) { return SameDosName(name, ours); });
  };
  RemoveTempsIn(dir, named);
  // A data file kept elsewhere through a link is written beside its target.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    std::error_code link_ec;
    if (!entry.is_symlink(link_ec) || !named(entry.path().filename().string())) continue;
    fs::path real;
    try {
      real = FollowOwnLinks(entry.path());
    } catch (const Error&) {
      continue;
    }
    const std::string real_name = real.filename().string();
    if (fs::equivalent(real.parent_path(), dir, link_ec)) continue;
    RemoveTempsIn(real.parent_path(), [&real_name](std::string_view t) { return t == real_name; });
  }
}

DirSyncs::~DirSyncs() {
  for (const fs::path& dir : dirs_) {
    const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
  }
}

void DirSyncs::Defer(fs::path dir) {
  if (std::find(dirs_.begin(), dirs_.end(), dir) == dirs_.end()) dirs_.push_back(std::move(dir));
}

void DirSyncs::SyncWith(const fs::path& dir, WriteFaults* faults) {
  Defer(dir);
  if (!held_) Release(faults);
}

void DirSyncs::Release(WriteFaults* faults) {
  held_ = false;
  std::vector<fs::path> dirs = std::move(dirs_);
  dirs_.clear();
  for (const fs::path& d : dirs) SyncDirectory(d, faults);
}

bool LinkInPlaceOf(const fs::path& from, const fs::path& to, WriteFaults* faults,
                   DirSyncs* deferred) {
  if (faults != nullptr) faults->Count();
  const fs::path source = FollowLinks(from);
  struct stat src {};
  if (::stat(source.c_str(), &src) != 0) throw HostError(errno, source.string());
  struct stat old {};
  if (::lstat(to.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode)) throw HostError(EISDIR, to.string());
    if (S_ISREG(old.st_mode)) {
      RefuseReadOnly(to);
      // Already the same file (a back-up linked before a write that then failed).
      if (old.st_dev == src.st_dev && old.st_ino == src.st_ino) return true;
    }
  }
  fs::path temp;
  for (int attempt = 0;; ++attempt) {
    temp = TempName(to);
    // linkat without AT_SYMLINK_FOLLOW: source has no links left to follow anyway.
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, temp.c_str(), 0) == 0) break;
    if (errno == EEXIST && attempt < 100) continue;
    if (errno == EXDEV || errno == EPERM || errno == EMLINK || errno == ENOTSUP ||
        errno == EOPNOTSUPP || errno == EACCES || errno == ENOSYS) {
      return false;
    }
    throw HostError(errno, "cannot write a new " + to.string() + " beside the old one", true);
  }
  if (::rename(temp.c_str(), to.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    throw HostError(err, "cannot put the new " + to.string() + " in place of the old one");
  }
  if (deferred != nullptr) {
    deferred->Defer(to.parent_path());
  } else {
    SyncDirectory(to.parent_path(), faults);
  }
  return true;
}

void WriteFaults::Count() {
  ++writes_;
  if (countdown_ > 0 && --countdown_ == 0) throw Error(code_, "write fault set by test");
}

OutputFile::OutputFile(fs::path target, WriteFaults* faults, AtLink at_link, DirSyncs* deferred)
    : target_(at_link == AtLink::kFollow ? FollowOwnLinks(std::move(target)) : std::move(target)),
      at_link_(at_link),
      faults_(faults),
      deferred_(deferred) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(target_, ec))) {
    throw HostError(EISDIR, target_.string());
  }
  if (!fs::is_symlink(fs::symlink_status(target_, ec))) RefuseReadOnly(target_);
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
      deferred_(other.deferred_) {}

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
    deferred_ = other.deferred_;
  }
  return *this;
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (!fd_.valid()) return;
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
  if (!fd_.valid()) throw Error(code::kBadFileMode, "file not open: " + target_.string());
  if (faults_ == nullptr) return;
  try {
    faults_->Count();
  } catch (const Error& e) {
    Discard();
    throw Error(e.code(), target_.string() + ": " + e.detail());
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

void OutputFile::Close() {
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
  if (!fd_.Close()) {
    int err = errno;
    ::unlink(temp_.c_str());
    throw HostError(err, target_.string());
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    ::unlink(temp_.c_str());
    throw HostError(err, "cannot put the new " + target_.string() + " in place of the old one");
  }
  temp_.clear();
  // Every write is a new file renamed into place, never a change to an existing one: that
  // is what lets a back-up be a second link to the data file it backs up.
  if (deferred_ != nullptr) {
    deferred_->SyncWith(target_.parent_path(), faults_);
  } else {
    SyncDirectory(target_.parent_path(), faults_);
  }
}

}  // namespace fwgt::dos
