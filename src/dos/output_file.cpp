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
UniqueFd CreateTemp(const fs::path& target, fs::path& temp) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = target.parent_path() / ("." + target.filename().string() + std::string(kTempMark) +
                                   std::to_string(random() % 1000000000));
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
  if (read_only) throw Error(code::kPathFileAccess, path.string() + ": the file is read-only");
}

void RemoveLeftoverTemps(const fs::path& dir, std::initializer_list<std::string_view> names) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    std::string_view target = TempTarget(name);
    if (target.empty()) continue;
    for (std::string_view ours : names) {
      if (SameDosName(target, ours)) {
        fs::remove(entry.path(), ec);
        break;
      }
    }
  }
}

void WriteFaults::Count() {
  ++writes_;
  if (countdown_ > 0 && --countdown_ == 0) throw Error(code_, "write fault set by test");
}

OutputFile::OutputFile(fs::path target, WriteFaults* faults)
    : target_(FollowLinks(std::move(target))), faults_(faults) {
  std::error_code ec;
  if (fs::is_directory(target_, ec)) throw HostError(EISDIR, target_.string());
  RefuseReadOnly(target_);
  fd_ = CreateTemp(target_, temp_);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      mode_from_(std::move(other.mode_from_)),
      fd_(std::move(other.fd_)),
      buffer_(std::move(other.buffer_)),
      faults_(other.faults_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    mode_from_ = std::move(other.mode_from_);
    fd_ = std::move(other.fd_);
    buffer_ = std::move(other.buffer_);
    faults_ = other.faults_;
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
  buffer_ += "\r\n";
  if (buffer_.size() >= kFlushAt) Flush();
}

void OutputFile::Close() {
  CountWrite();
  Flush();
  struct stat old {};
  const fs::path& mode_from = mode_from_.empty() ? target_ : mode_from_;
  if (::stat(mode_from.c_str(), &old) == 0) {
    if (::fchmod(fd_.get(), old.st_mode & 07777) != 0) Fail(errno);
    if (::geteuid() == 0 && ::fchown(fd_.get(), old.st_uid, old.st_gid) != 0) Fail(errno);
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
  // Makes the rename itself last; the new text is already safe, so a failure here is not
  // one of the program's.
  const UniqueFd dir(::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid()) ::fsync(dir.get());
}

}  // namespace fwgt::dos
