#include "dos/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "dos/dir_listing.h"
#include "dos/dos_text.h"
#include "files/fresh_open.h"
#include "files/own_links.h"
#include "files/owner.h"
#include "files/temp_names.h"
#include "files/unique_fd.h"
#include "files/write_target.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

Dos::Dos(files::FileSystem& host, fs::path current_dir, DriveMap drives)
    : host_(host), paths_(std::move(current_dir), std::move(drives)) {}

namespace {

// How long LockDataDirectory waits for another copy to let go of the lock.
constexpr std::chrono::milliseconds kShortLockWait{10000};
constexpr std::chrono::milliseconds kLongLockWait{60000};

using files::UniqueFd;

// Opened without waiting, so that a pipe with no writer cannot hold the program up, and
// afresh where a network client's look at the name was out of date.
UniqueFd OpenToRead(files::FileSystem& host, const fs::path& path, int flags = 0) {
  return files::OpenFresh(host, path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
}

// A file opened by OpenToRead, which is read to its end: only a plain file.
UniqueFd PlainFile(files::FileSystem& host, UniqueFd fd, const fs::path& path) {
  if (!fd.valid()) throw HostError(errno, path.string());
  struct stat st {};
  if (host.FileStat(fd.get(), st) != 0) throw HostError(errno, path.string());
  if (S_ISDIR(st.st_mode)) throw HostError(EISDIR, path.string());
  // A pipe or a device (/dev/zero) may never end: only a file has an end to read to.
  if (!S_ISREG(st.st_mode)) {
    throw Error(code::kPathFileAccess,
                path.string() + ": not a regular file (only a file is read, not a pipe or device)");
  }
  // O_NONBLOCK stays: a regular file's reads never wait, with it or without it.
  return fd;
}

}  // namespace

InputFile Dos::Reader(UniqueFd fd, const fs::path& path) const {
  return InputFile{std::move(fd), path.string(), &host_};
}

InputFile Dos::OpenInput(std::string_view name) {
  // A file of the current directory is mostly the file itself, spelt as given (the name is
  // looked up in another case only when it is not there so), opened without following a
  // link: the directory the user is in holds no link on its way. Past a link, or elsewhere
  // (the usage log on its path), every link on the way is judged, and the file opened where
  // the links judged lead: a link put there meanwhile is judged in its turn.
  fs::path path;
  UniqueFd fd;
  int err = 0;
  if (const std::optional<fs::path> spelt = paths_.AsSpelt(name)) {
    fd = OpenToRead(host_, *spelt, O_NOFOLLOW);
    err = errno;
    if (fd.valid() || err != ENOENT) path = *spelt;
  }
  if (path.empty()) {
    path = paths_.ResolveExisting(name);
    const fs::path real = path.parent_path() == paths_.current_dir()
                              ? path
                              : Mapped([&] { return files::FollowOwnLinks(host_, path); });
    fd = OpenToRead(host_, real, O_NOFOLLOW);
    err = errno;
  }
  for (int attempt = 1;; ++attempt) {
    // Named as the user names it, wherever its links lead.
    if (fd.valid() || err != ELOOP || attempt == 3) {
      errno = err;
      return Reader(PlainFile(host_, std::move(fd), path), path);
    }
    const fs::path real = Mapped([&] { return files::FollowOwnLinks(host_, path); });
    fd = OpenToRead(host_, real, O_NOFOLLOW);
    err = errno;
  }
}

std::optional<InputFile> Dos::OpenOwnInput(std::string_view name, Ownership& found) {
  fs::path path = paths_.ResolveExisting(name);
  // No link is followed and no pipe waited on: the checks are made on what was opened.
  UniqueFd fd = OpenToRead(host_, path, O_NOFOLLOW);
  if (!fd.valid() && errno == ELOOP) {
    found = Ownership::kLink;
    return std::nullopt;
  }
  if (!fd.valid()) throw HostError(errno, path.string());
  struct stat st {};
  if (host_.FileStat(fd.get(), st) != 0) throw HostError(errno, path.string());
  found = !S_ISREG(st.st_mode)       ? Ownership::kNotPlainFile
          : !files::IsOwnOrRoots(st.st_uid) ? Ownership::kOtherOwner
                                     : Ownership::kOurs;
  if (found != Ownership::kOurs) return std::nullopt;
  return Reader(std::move(fd), path);
}

OutputFile Dos::CreateOutput(std::string_view name, AtLink at_link, DirSyncs* syncs) {
  const fs::path path = paths_.ResolveForCreate(name);
  paths_.Forget();  // the new file takes its name at its close
  files::DirSyncs* deferred = syncs != nullptr ? &syncs->syncs() : nullptr;
  return OutputFile(Mapped([&] { return files::OutputFile(host_, path, at_link, deferred); }));
}

void Dos::TestRandomAccess(std::string_view name) {
  const fs::path path = paths_.ResolveForCreate(name);
  // Mostly the name is there already (the back-up of the last update). A symbolic link of
  // that name is a name that opens: the copy made under it replaces the link, and what it
  // points to is not ours to open.
  const UniqueFd fd(host_.Open(path, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
  if (fd.valid() || errno == ELOOP) return;
  if (errno != ENOENT) throw HostError(errno, path.string(), true);
  // The open would make the file in its directory: the directory has to let us, and the name
  // has to fit it.
  const fs::path dir = path.parent_path();
  if (host_.Access(dir, W_OK | X_OK) != 0) {
    throw HostError(errno, path.string(), true);
  }
  const long longest = ::pathconf(dir.c_str(), _PC_NAME_MAX);
  if (longest > 0 && path.filename().string().size() > static_cast<std::size_t>(longest)) {
    throw HostError(ENAMETOOLONG, path.string());
  }
}

void Dos::RefuseReadOnly(std::string_view name) {
  try {
    if (const std::optional<fs::path> spelt = paths_.AsSpelt(name)) {
      if (Mapped([&] { return files::RefuseReadOnly(host_, *spelt); })) return;
    }
    const fs::path path = paths_.ResolveExisting(name);
    Mapped([&] { files::RefuseReadOnly(host_, path); });
  } catch (const Error& e) {
    // A file that is not there yet is not read-only.
    if (e.code() != code::kFileNotFound) throw;
  }
}

std::optional<files::DataDirLock> Dos::LockDataDirectory(bool long_wait,
                                                         const DataDirFiles& files) {
  const std::chrono::milliseconds wait = long_wait ? kLongLockWait : kShortLockWait;
  return Locked(Mapped([&] {
                  return files::DataDirLock::Take(host_, paths_.current_dir(), files.lock_file,
                                                  wait);
                }),
                files);
}

std::optional<files::DataDirLock> Dos::TryLockDataDirectory(const DataDirFiles& files) {
  const std::chrono::milliseconds no_wait(0);
  return Locked(Mapped([&] {
                  return files::DataDirLock::Take(host_, paths_.current_dir(), files.lock_file,
                                                  no_wait);
                }),
                files);
}

std::optional<files::DataDirLock> Dos::Locked(std::optional<files::DataDirLock> lock,
                                              const DataDirFiles& files) {
  if (!lock) return lock;
  // This listing reads every entry under the lock, which is also what makes a network
  // client look each name up afresh before the data files are read. The names are DOS
  // names: compared without regard to case, a wildcard as a DOS pattern.
  paths_.Forget();
  files::RemoveLeftoverTemps(host_, paths_.current_dir(), [&files](std::string_view name) {
    return std::any_of(files.written.begin(), files.written.end(), [name](std::string_view ours) {
      return ours.find_first_of("*?") != std::string_view::npos ? MatchesDosPattern(name, ours)
                                                                : SameDosName(name, ours);
    });
  });
  const std::string& note = lock->note();
  if (!note.empty() && std::find(notes_.begin(), notes_.end(), note) == notes_.end()) {
    notes_.push_back(note);
  }
  return lock;
}

void Dos::Delete(std::string_view name) {
  fs::path path = paths_.ResolveExisting(name);
  struct stat st {};
  // DOS deletes files only; unlink would also take a directory entry on some systems.
  if (host_.LinkStat(path, st) == 0 && S_ISDIR(st.st_mode)) {
    throw HostError(EISDIR, path.string());
  }
  paths_.Forget();
  if (host_.Unlink(path) != 0) throw HostError(errno, path.string());
}

std::optional<FileVersion> Dos::VersionOf(std::string_view name) const {
  try {
    // Asked of the file itself, opened by name now: a network client's earlier look at the
    // name may stand for a file another machine has replaced since.
    const auto version_of = [this](const fs::path& path) -> std::optional<FileVersion> {
      const UniqueFd fd = files::OpenFresh(host_, path, O_PATH | O_CLOEXEC);
      struct stat st {};
      if (!fd.valid() || host_.FileStat(fd.get(), st) != 0) return std::nullopt;
      return files::VersionOfStat(st);
    };
    const std::optional<fs::path> spelt = paths_.AsSpelt(name);
    if (std::optional<FileVersion> version = spelt ? version_of(*spelt) : std::nullopt) {
      return version;
    }
    return version_of(paths_.ResolveExisting(name));
  } catch (const Error&) {
    return std::nullopt;
  }
}

namespace {

bool SameHostFile(const struct stat& x, const struct stat& y) {
  return x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

}  // namespace

std::string Dos::MachineName() const {
  struct utsname host {};
  return ::uname(&host) == 0 ? std::string(host.nodename) : std::string();
}

bool Dos::SameFile(std::string_view a, std::string_view b) const {
  const std::string_view names[] = {b};
  return SameFileAsOneOf(a, names).has_value();
}

std::optional<std::string_view> Dos::SameFileAsOneOf(
    std::string_view name, std::span<const std::string_view> names) const {
  try {
    const fs::path path = paths_.ResolveForCreate(name);
    const std::vector<PathResolver::Found> found = paths_.FindAll(names);
    struct stat st {};
    const bool there = host_.Stat(path, st) == 0;
    const std::string dos_name = UpperCase(path.filename().string());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const fs::path& other = found[i].path;
      if (other.empty()) continue;  // a name that cannot be resolved names no file
      // One DOS name in one directory, whether or not the file is there yet.
      struct stat dir {};
      struct stat other_dir {};
      if (dos_name == UpperCase(other.filename().string()) &&
          host_.Stat(path.parent_path(), dir) == 0 &&
          host_.Stat(other.parent_path(), other_dir) == 0 && SameHostFile(dir, other_dir)) {
        return names[i];
      }
      // Or two names of one host file.
      struct stat other_st {};
      if (there && found[i].there && host_.Stat(other, other_st) == 0 &&
          SameHostFile(st, other_st)) {
        return names[i];
      }
    }
  } catch (const Error&) {
    // A name that cannot be resolved names no file.
  }
  return std::nullopt;
}

bool Dos::Exists(std::string_view name) const {
  // Mostly asked of a name that is not there (temp.fwx at every update), so that is told
  // without an exception; a name DOS refuses, or a drive not mapped, still raises one.
  try {
    // Found is there: as spelt, or listed by its directory.
    return paths_.FindExisting(name).has_value();
  } catch (const Error&) {
    return false;
  }
}

DirSyncs::DirSyncs(Dos& dos) : syncs_(dos.host()) {}

}  // namespace fwgt::dos
