#include "files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "files/failure.h"
#include "files/file_system.h"
#include "files/own_links.h"
#include "files/temp_names.h"
#include "files/write_target.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

UniqueFd CreateTemp(FileSystem& host, const fs::path& target, fs::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = TempNameFor(target);
    // 0666 lets the umask decide the bits of a file that is new.
    UniqueFd fd(host.Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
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

}  // namespace

OutputFile::OutputFile(FileSystem& host, fs::path target, AtLink at_link, DirSyncs* syncs)
    : target_(at_link == AtLink::kFollow ? FollowOwnLinks(host, std::move(target))
                                         : std::move(target)),
      host_(&host),
      syncs_(syncs) {
  struct stat st {};
  if (host.LinkStat(target_, st) == 0) {
    if (S_ISDIR(st.st_mode)) throw HostError(EISDIR, target_.string());
    // A symbolic link that is being replaced hands on nothing: its own bits say nothing.
    if (!S_ISLNK(st.st_mode)) RefuseReadOnly(host, target_, st);
    if (S_ISREG(st.st_mode)) old_ = st;
  }
  fd_ = CreateTemp(host, target_, temp_);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      mode_from_(std::move(other.mode_from_)),
      old_(other.old_),
      host_(other.host_),
      fd_(std::move(other.fd_)),
      syncs_(other.syncs_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    mode_from_ = std::move(other.mode_from_);
    old_ = other.old_;
    host_ = other.host_;
    fd_ = std::move(other.fd_);
    syncs_ = other.syncs_;
  }
  return *this;
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (temp_.empty()) return;
  fd_.Reset();
  host_->Unlink(temp_);
  temp_.clear();
}

void OutputFile::Fail(int err) {
  Discard();
  throw HostError(err, target_.string());
}

void OutputFile::Write(std::string_view text) {
  if (!fd_.valid()) throw NotOpen(target_);
  if (host_->Write(fd_.get(), text) != 0) Fail(errno);
}

void OutputFile::WriteLine(std::string_view text) {
  line_.assign(text);
  line_.append("\r\n", 2);
  Write(line_);
}

void OutputFile::StartSync() {
  if (!fd_.valid()) throw NotOpen(target_);
  // Only a head start: a write the disk fails is told by the sync, which waits for it.
  host_->StartSync(fd_.get());
}

void OutputFile::Sync() {
  if (!fd_.valid()) throw NotOpen(target_);
  // The file whose mode, group and owner the new file takes: a source given, followed, or
  // the old target.
  struct stat source {};
  const struct stat* old = old_ ? &*old_ : nullptr;
  if (!mode_from_.empty()) {
    old = host_->Stat(mode_from_, source) == 0 && S_ISREG(source.st_mode) ? &source : nullptr;
  }
  if (old != nullptr) {
    // The owner first: a change of owner or group clears the set-id bits the mode restores.
    // Root keeps the owner too; anyone else may keep a group it belongs to, and a file shared
    // by a group stays readable by the others only if it does.
    if (::geteuid() == 0) {
      if (host_->ChangeOwner(fd_.get(), old->st_uid, old->st_gid) != 0) Fail(errno);
    } else if (host_->ChangeOwner(fd_.get(), static_cast<uid_t>(-1), old->st_gid) != 0 &&
               errno != EPERM) {
      Fail(errno);
    }
    if (host_->ChangeMode(fd_.get(), old->st_mode & 07777) != 0) Fail(errno);
  }
  // A failed sync is not retried: what the kernel failed to write may already be lost.
  if (host_->SyncFile(fd_.get()) != 0) Fail(errno);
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
  PutInPlace(*host_, std::exchange(temp_, {}), target_, syncs_);
}

}  // namespace fwgt::files
