/*
 * Turns names written the DOS or the Linux way into host paths, and host paths back into
 * drive-letter text. A lookup first refuses bad names, then walks the components from a starting
 * directory, matching them against what is on disk; the mode given to the walk decides whether a
 * missing entry raises, yields an empty path or is accepted as a file to be made. The const
 * lookups share one mutable listing of the current directory, reused between calls only while a
 * look is open. Whoever changes the directory during a look must call Forget, or lookups answer
 * from the old entries.
 */
#include "dos/drives.h"

#include <dirent.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "dos/dos_text.h"
#include "dos/error.h"
#include "dos/name_rules.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view name) {
  // The cast matters: isalpha is undefined for a negative char, which a byte above 127 can be.
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

}  // namespace

bool SameDosName(std::string_view a, std::string_view b) {
  // Bytes outside a to z must be equal, so accented letters that differ in case make two different
  // names.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperCase(a[i]) != UpperCase(b[i])) return false;
  }
  return true;
}

namespace {

fs::path Normal(const fs::path& p) {
  // Works on the text alone: symbolic links are not resolved and the directory need not exist. A
  // relative path is taken from the process's working directory.
  fs::path n = fs::absolute(p).lexically_normal();
  // "/home/me/" and "/home/me" are one directory.
  if (!n.has_filename() && n != n.root_path()) n = n.parent_path();
  return n;
}

// The relative part of `host` below `dir`, if `host` lies in or under it.
std::optional<fs::path> Below(const fs::path& dir, const fs::path& host) {
  // Compares whole components, so /home/me does not hold /home/me2. Equal paths give an empty
  // path, not nullopt. Both arguments must come from Normal, or a stray ".." or trailing slash
  // would spoil the match.
  auto d = dir.begin();
  auto h = host.begin();
  for (; d != dir.end(); ++d, ++h) {
    if (h == host.end() || *d != *h) return std::nullopt;
  }
  fs::path rest;
  for (; h != host.end(); ++h) rest /= *h;
  return rest;
}

// Refuses what DOS refuses in a file name.
void CheckName(std::string_view name) {
  if (name.empty()) throw Error(code::kBadFileName, "an empty file name");
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A colon passes only as the second byte after a letter: "C:X" is accepted, "AB:C" is refused.
    bool drive_colon = i == 1 && HasDrive(name);
    if (IsControlByte(c) || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"' ||
        (c == ':' && !drive_colon)) {
      const std::string what =
          IsControlByte(c) ? std::string("a control character") : std::string(1, c);
      throw Error(code::kBadFileName, std::string(name) + ": a DOS file name cannot hold " + what);
    }
  }
}

// The names of the entries of `dir`; none when there is no such directory. Read with readdir,
// which asks the system less than a directory_iterator does.
std::vector<std::string> EntriesOf(const fs::path& dir) {
  DIR* const listing = ::opendir(dir.c_str());
  if (listing == nullptr) {
    // A directory that is not there counts as empty, so the caller reports a missing name; any
    // other failure, such as no permission, is raised here.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    throw HostError(errno, dir.string());
  }
  std::vector<std::string> names;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // is cleared before each call.
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (entry == nullptr) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  // Saved before closedir, which may overwrite errno.
  const int err = errno;
  ::closedir(listing);
  if (err != 0) throw HostError(err, dir.string());
  return names;
}

// A hidden name of the current directory, which only the program makes, spelt as it spells
// it: DOS names have none.
bool IsOwnHiddenName(std::string_view component) {
  return component.size() > 1 && component[0] == '.' && component != "..";
}

// Of the entries, the one the DOS name component stands for: an exact match, otherwise (in
// any case) the first case-insensitive match in byte order; empty when there is none.
std::string EntryAmong(const std::vector<std::string>& entries, std::string_view component,
                       bool any_case = true) {
  // The smallest match is kept because readdir gives entries in no fixed order. For "alpha.fwx"
  // among "Alpha.Fwx" and "ALPHA.FWX" the second wins, as "L" sorts before "l"; an entry spelt
  // "alpha.fwx" would beat both.
  std::string best;
  for (const std::string& name : entries) {
    if (name == component) return name;
    if (any_case && SameDosName(name, component) && (best.empty() || name < best)) best = name;
  }
  return best;
}

bool IsDirectory(const fs::path& p) {
  // With an error code nothing is thrown: a missing or unreachable path is simply no directory. A
  // link to a directory counts as one.
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

bool IsHostPath(std::string_view name) {
  if (HasDrive(name) || name.find('\\') != std::string_view::npos) return false;
  return name == "~" || name.find('/') != std::string_view::npos;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  // An empty dir is not a host path, so it gives "\NAME", a rooted name. A doubled "\" after "C:\"
  // does no harm in a lookup, since Resolve drops empty components.
  std::string joined(dir);
  if (!IsHostPath(dir)) {
    joined += '\\';
  } else if (!dir.ends_with('/')) {
    joined += '/';
  }
  return joined + std::string(name);
}

std::string DriveMap::ExpandHome(std::string_view name) const {
  // With home /home/me, "~/TM" becomes "/home/me/TM". "~\TM" holds a backslash and so is a DOS
  // name, left as it is, and "~other/TM" is not expanded either.
  if (home_.empty() || !IsHostPath(name)) return std::string(name);
  if (name == "~") return home_.string();
  if (name.starts_with("~/")) return JoinPath(home_.string(), name.substr(2));
  return std::string(name);
}

DriveMap DriveMap::FromEnvironment() {
  DriveMap map;
  // A HOME that is not an absolute path is ignored, which leaves "~" an ordinary name.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') map.MapHome(home);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string var = std::string("FWGT_DRIVE_") + letter;
    const char* value = std::getenv(var.c_str());
    if (value != nullptr && *value != '\0') map.Map(letter, value);
  }
  return map;
}

void DriveMap::Map(char letter, fs::path host_dir) {
  // Stored in normal form because Below compares components with it later. Mapping a letter again
  // replaces its directory.
  drives_[UpperCase(letter)] = Normal(host_dir);
}

std::optional<fs::path> DriveMap::Lookup(char letter) const {
  auto it = drives_.find(UpperCase(letter));
  if (it == drives_.end()) return std::nullopt;
  return it->second;
}

std::optional<char> DriveMap::DriveOf(const fs::path& host) const {
  fs::path normal = Normal(host);
  std::optional<char> found;
  std::size_t depth = 0;
  // With nested drives the deepest one is the drive of the path.
  for (const auto& [letter, dir] : drives_) {
    // Depth is the number of components: with C: at /home/me (3) and D: at /home/me/dos (4),
    // /home/me/dos/x lies on D:. Two letters for one directory tie, and the first in letter order
    // stays.
    std::size_t d = std::distance(dir.begin(), dir.end());
    if (Below(dir, normal) && (!found || d > depth)) {
      found = letter;
      depth = d;
    }
  }
  return found;
}

std::optional<std::string> DriveMap::ToDos(const fs::path& host) const {
  std::optional<char> letter = DriveOf(host);
  if (!letter) return std::nullopt;
  // Below has a value here, because DriveOf chose the letter by the same test.
  fs::path rest = *Below(drives_.at(*letter), Normal(host));
  std::string text = std::string(1, *letter) + ":\\";
  // Separators go only between parts, so the drive's own directory comes out as "C:\".
  bool first = true;
  for (const fs::path& part : rest) {
    if (!first) text += '\\';
    text += part.string();
    first = false;
  }
  return text;
}

PathResolver::PathResolver(fs::path current_dir, DriveMap drives)
    : current_dir_(Normal(current_dir)), drives_(std::move(drives)) {}

void PathResolver::OpenLook() const {
  // Looks nest: only the outermost one drops the old listing. Nothing is read yet; the first
  // lookup that needs a listing does that.
  if (looks_++ == 0) listed_.reset();
}

void PathResolver::CloseLook() const {
  if (--looks_ == 0) listed_.reset();
}

const std::vector<std::string>& PathResolver::Listing() const {
  // Outside a look the directory is read afresh on every call. The reference returned is to the
  // shared cache, so Forget or the end of the look invalidates it.
  if (!listed_ || looks_ == 0) listed_ = EntriesOf(current_dir_);
  return *listed_;
}

// The entry as EntryAmong finds it; a name that is there as it is spelt needs no listing, nor
// does one in a look that has listed the directory already.
std::string PathResolver::MatchEntry(const fs::path& dir, const std::string& component) const {
  const bool here = dir == current_dir_;
  const bool any_case = !here || !IsOwnHiddenName(component);
  // Once a look holds a listing, it answers for exact spellings too, without asking the disk.
  if (here && looks_ > 0 && listed_) return EntryAmong(*listed_, component, any_case);
  std::error_code ec;
  // The link itself is examined, so a dangling link counts as there. A status that fails for a
  // reason other than absence also passes the name on as there.
  if (fs::symlink_status(dir / component, ec).type() != fs::file_type::not_found) {
    return component;
  }
  if (!any_case) return {};
  return EntryAmong(here ? Listing() : EntriesOf(dir), component);
}

std::string PathResolver::CurrentDirectoryText() const {
  std::optional<std::string> dos = drives_.ToDos(current_dir_);
  return dos ? *dos : current_dir_.string();
}

// Chooses a root, which ".." may not pass, and a starting point, then splits the name and walks
// it. CheckName must have run before, as nothing here refuses wildcards or control characters.
fs::path PathResolver::Resolve(std::string_view dos_name, Want want) const {
  const std::string expanded = drives_.ExpandHome(dos_name);
  std::string_view rest = expanded;
  fs::path root;
  fs::path at;
  std::optional<char> current_drive = drives_.DriveOf(current_dir_);
  if (IsHostPath(rest)) {
    // Written as on Linux: "/" is the host's root, wherever the current directory lies.
    root = current_dir_.root_path();
    at = current_dir_;
  } else if (HasDrive(rest)) {
    char letter = UpperCase(rest[0]);
    std::optional<fs::path> dir = drives_.Lookup(letter);
    if (!dir) {
      const std::string drive(1, letter);
      throw Error(code::kPathNotFound, std::string(dos_name) + ": drive " + drive +
                                           ": is not mapped (set FWGT_DRIVE_" + drive +
                                           " to the directory it stands for)");
    }
    root = *dir;
    // A drive's relative names start from the current directory when it lies on that drive.
    at = current_drive == letter ? current_dir_ : root;
    rest.remove_prefix(2);
  } else {
    root = current_drive ? *drives_.Lookup(*current_drive) : current_dir_.root_path();
    at = current_dir_;
  }
  // After the drive is cut off, "C:\X" leaves "\X" and starts at the root, while "C:X" keeps the
  // starting point chosen above.
  if (!rest.empty() && IsSeparator(rest[0])) at = root;

  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    // Empty components are dropped, so "A\\B\" gives A and B. A name such as "C:" or "\" gives no
    // parts, and the walk returns its starting point.
    if (end > start) parts.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }

  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    bool last = i + 1 == parts.size();
    if (part == ".") continue;
    if (part == "..") {
      // The walk begins at or below root and climbs one component at a time, so it meets root
      // before it could pass it. The step is on the path's text: after a linked directory, ".."
      // returns to where the link lies.
      if (at == root) {
        throw Error(code::kPathNotFound, std::string(dos_name) + ": goes above " + root.string());
      }
      at = at.parent_path();
      continue;
    }
    std::string entry = MatchEntry(at, part);
    if (entry.empty()) {
      // Tested first, so that kFind covers both errors below: a missing directory and a missing
      // file.
      if (want == Want::kFind) return {};
      if (!last || want == Want::kDirectory) {
        throw Error(code::kPathNotFound,
                    std::string(dos_name) + ": no directory " + part + " in " + at.string());
      }
      if (want == Want::kExisting) {
        throw Error(code::kFileNotFound,
                    std::string(dos_name) + ": no such file in " + at.string());
      }
      // Reached only by kCreate with the last component, which keeps the caller's spelling.
      return at / part;
    }
    at /= entry;
    // The last entry is not tested, so a lookup of an existing name may return a directory.
    if (!last && !IsDirectory(at)) {
      if (want == Want::kFind) return {};
      throw Error(code::kPathNotFound,
                  std::string(dos_name) + ": " + at.string() + " is not a directory");
    }
  }
  return at;
}

fs::path PathResolver::ResolveExisting(std::string_view dos_name) const {
  CheckName(dos_name);
  return Resolve(dos_name, Want::kExisting);
}

std::optional<fs::path> PathResolver::FindExisting(std::string_view dos_name) const {
  CheckName(dos_name);
  // An empty path can only mean missing, as found paths are absolute. An unmapped drive or a ".."
  // above the root still raises.
  fs::path path = Resolve(dos_name, Want::kFind);
  if (path.empty()) return std::nullopt;
  return path;
}

std::optional<fs::path> PathResolver::AsSpelt(std::string_view dos_name) const {
  CheckName(dos_name);
  if (dos_name.empty() || dos_name == "." || dos_name == ".." || dos_name[0] == '~' ||
      dos_name.find_first_of("/\\:") != std::string_view::npos) {
    return std::nullopt;
  }
  return current_dir_ / dos_name;
}

std::vector<PathResolver::Found> PathResolver::FindAll(
    std::span<const std::string_view> names) const {
  const std::vector<std::string>* entries = nullptr;  // the current directory's, listed once
  const auto find = [&](std::string_view name) -> Found {
    // One name alone is looked up as ResolveForCreate looks it up: mostly there as spelt.
    if (const std::optional<fs::path> spelt = names.size() > 1 ? AsSpelt(name) : std::nullopt) {
      // The pointer stays good if ResolveForCreate lists again for a later name: the new listing
      // is assigned into the same vector.
      if (entries == nullptr) entries = &Listing();
      const std::string entry = EntryAmong(*entries, name, !IsOwnHiddenName(name));
      return entry.empty() ? Found{*spelt, false} : Found{current_dir_ / entry, true};
    }
    fs::path path = ResolveForCreate(name);
    std::error_code ec;
    // ResolveForCreate returns a path whether or not the entry exists, so its presence has to be
    // asked separately.
    const bool there = fs::symlink_status(path, ec).type() != fs::file_type::not_found;
    return {std::move(path), there};
  };
  std::vector<Found> found;
  // Each name gets one result, in order, so a caller can pair them by index; a failed name keeps
  // its place with an empty path.
  for (std::string_view name : names) {
    try {
      found.push_back(find(name));
    } catch (const Error&) {
      found.push_back({});  // a name that cannot be resolved names no file
    }
  }
  return found;
}

fs::path PathResolver::ResolveForCreate(std::string_view dos_name) const {
  CheckName(dos_name);
  return Resolve(dos_name, Want::kCreate);
}

fs::path PathResolver::ResolveDirectory(std::string_view dos_dir) const {
  // Must come before CheckName, which refuses an empty name.
  if (dos_dir.empty()) return current_dir_;
  CheckName(dos_dir);
  fs::path dir = Resolve(dos_dir, Want::kDirectory);
  // Resolve leaves two cases open: a last component that is a file, and a name like "C:", whose
  // mapped directory was never looked up on disk.
  if (!IsDirectory(dir))
    throw Error(code::kPathNotFound,
                std::string(dos_dir) + ": " + dir.string() + " is not a directory");
  return dir;
}

}  // namespace fwgt::dos
