#include "files/temp_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <string>

#include "files/failure.h"
#include "files/file_system.h"
#include "files/own_links.h"

namespace fwgt::files {

namespace fs = std::filesystem;

namespace {

// A temporary file is named "." + target + kTempMark + digits.
constexpr std::string_view kTempMark = ".fwgt-";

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

// Removes our temporary files in dir whose target is accepted by `ours`.
template <typename Ours>
void RemoveTempsIn(FileSystem& host, const fs::path& dir, Ours ours) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    std::string_view target = TempTarget(name);
    if (!target.empty() && ours(target)) host.Unlink(entry.path());
  }
}

bool SameFile(FileSystem& host, const fs::path& a, const fs::path& b) {
  struct stat sa {
  }, sb{};
  return host.Stat(a, sa) == 0 && host.Stat(b, sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

fs::path TempNameFor(const fs::path& target) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name = ".";
  name += target.filename().string();
  name += kTempMark;
  name += std::to_string(random() % 1000000000);
  return target.parent_path() / name;
}

void RemoveLeftoverTemps(FileSystem& host, const fs::path& dir,
                         const std::function<bool(std::string_view)>& named) {
  // One listing of the directory finds both: our temporary files of those names, and links
  // of those names, a data file kept elsewhere being written beside its target.
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string_view target = TempTarget(name);
    if (!target.empty() && named(target)) {
      host.Unlink(entry.path());
      continue;
    }
    std::error_code link_ec;
    if (!entry.is_symlink(link_ec) || !named(name)) continue;
    fs::path real;
    try {
      real = FollowOwnLinks(host, entry.path());
    } catch (const Failure&) {
      continue;
    }
    const std::string real_name = real.filename().string();
    if (SameFile(host, real.parent_path(), dir)) continue;
    RemoveTempsIn(host, real.parent_path(),
                  [&real_name](std::string_view t) { return t == real_name; });
  }
}

}  // namespace fwgt::files
