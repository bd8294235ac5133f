#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fwgt::dos {

/// True when two names are one name to DOS: equal but for the case of the letters a to z.
bool SameDosName(std::string_view a, std::string_view b);
/// True for a name written as a Linux path rather than a DOS one: "~", "~/..." or any name
/// holding "/", with no drive letter and no backslash. Such a name keeps its letter case.
bool IsHostPath(std::string_view name);
/// A directory and a file name joined as the directory is written: a host path with "/"
/// (none added after a trailing one), a DOS path with "\" (added even after a trailing one,
/// as DOS did).
std::string JoinPath(std::string_view dir, std::string_view name);

/// DOS drive letters and the host directories they stand for (FWGT_DRIVE_C=/home/me/dos ...).
class DriveMap {
 public:
  /// Reads FWGT_DRIVE_A to FWGT_DRIVE_Z, and HOME, from the environment.
  static DriveMap FromEnvironment();
  void Map(char letter, std::filesystem::path host_dir);
  /// The home directory a host path's leading "~" stands for.
  void MapHome(std::filesystem::path home) { home_ = std::move(home); }
  /// A host path with a leading "~" or "~/" in terms of the home directory; any other name,
  /// or any name when no home is known, as it is.
  std::string ExpandHome(std::string_view name) const;
  /// The host directory of a drive letter (either case), if it is mapped.
  std::optional<std::filesystem::path> Lookup(char letter) const;
  /// A host path as a DOS path ("C:\TM") when it lies under a mapped drive.
  std::optional<std::string> ToDos(const std::filesystem::path& host) const;
  /// The drive a host path lies on (the deepest mapped directory holding it), if any.
  std::optional<char> DriveOf(const std::filesystem::path& host) const;

 private:
  std::map<char, std::filesystem::path> drives_;  // upper-case letter -> absolute host dir
  std::filesystem::path home_;                    // empty: "~" stays as it is
};

/// Turns DOS names into host paths: "\" and "/" both separate components, "X:" picks a mapped
/// drive (an unmapped drive is "path not found"), a rooted name starts at the root of the
/// current directory's drive (the host root when it lies under none, and always for a host
/// path, whose "~" is the home directory), and every component is
/// matched against the directory's entries without regard to case (an exact match first,
/// otherwise the first case-insensitive match in byte order). Names DOS refuses (wildcards,
/// control characters, "<>|\"", an empty name) raise "bad file name". A hidden name of the
/// current directory (".fwgt.marks") is the program's own, which DOS names never are: it is
/// looked up only as it is spelt.
class PathResolver {
 public:
  PathResolver(std::filesystem::path current_dir, DriveMap drives);

  /// The host path of an existing entry; raises 53 (file) or 76 (a directory on the way).
  std::filesystem::path ResolveExisting(std::string_view dos_name) const;
  /// As ResolveExisting, but none where there is no such file or no directory on the way:
  /// for a test that expects the name to be missing, which then raises nothing.
  std::optional<std::filesystem::path> FindExisting(std::string_view dos_name) const;
  /// The host path at which to create or replace a file: an existing entry matched without
  /// regard to case keeps its host name; a new one is spelt as the program spells it.
  std::filesystem::path ResolveForCreate(std::string_view dos_name) const;
  /// The host path of a plain file name in the current directory (no drive, directory or
  /// "~"), spelt as given: what the lookups above find first when it is there, so that a
  /// call can try it before it looks the name up in another case. None for any other name;
  /// raises what they raise for a name DOS refuses.
  std::optional<std::filesystem::path> AsSpelt(std::string_view dos_name) const;
  /// A name looked up by FindAll: its host path as ResolveForCreate gives it (empty for a name
  /// that cannot be resolved), and whether an entry of that name (in any case) is there.
  struct Found {
    std::filesystem::path path;
    bool there = false;
  };
  /// ResolveForCreate for each of the names, the plain names of the current directory
  /// (AsSpelt) all from one listing of it: for asking of many names, most of them not there.
  std::vector<Found> FindAll(std::span<const std::string_view> names) const;
  /// The host path of an existing directory; an empty name is the current directory and a
  /// drive or root alone ("C:", "\") is that directory. Raises 76 when there is none.
  std::filesystem::path ResolveDirectory(std::string_view dos_dir) const;
  /// The current directory as the DOS console would show it: "C:\TM" under a mapped drive,
  /// otherwise the host path.
  std::string CurrentDirectoryText() const;

  const std::filesystem::path& current_dir() const { return current_dir_; }
  const DriveMap& drives() const { return drives_; }

  /// A look at the current directory (see Dos::Look): while one is open, the names looked up
  /// there that are not there as spelt are all looked up in one listing of it.
  void OpenLook() const;
  void CloseLook() const;
  /// Forgets the listing of an open look: the directory has been changed.
  void Forget() const { listed_.reset(); }

 private:
  // kFind: as kExisting, but an empty path where ResolveExisting raises 53 or 76.
  enum class Want { kExisting, kFind, kCreate, kDirectory };
  std::filesystem::path Resolve(std::string_view dos_name, Want want) const;
  // The entry of `dir` that a DOS name component stands for.
  std::string MatchEntry(const std::filesystem::path& dir, const std::string& component) const;
  // The current directory's entries: listed now, or once for an open look.
  const std::vector<std::string>& Listing() const;

  std::filesystem::path current_dir_;
  DriveMap drives_;
  mutable int looks_ = 0;
  mutable std::optional<std::vector<std::string>> listed_;  // the last listing: an open look's
};

}  // namespace fwgt::dos
