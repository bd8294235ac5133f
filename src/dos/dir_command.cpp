/*
 * Carries out dir: strips the switches, settles which directory and pattern the remaining text
 * means, reads the entries and writes headings, entries and totals. Messages about a bad drive or
 * directory go straight to the output, before a pager exists. From the headings on, lines pass
 * through one Pager, whose count decides when to pause. The wording and columns come from the
 * dir_listing functions.
 */
#include "dos/dir_command.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/dir_listing.h"
#include "dos/dos.h"
#include "dos/dos_text.h"

namespace fwgt::dos {

namespace fs = std::filesystem;

namespace {

// Lines of output per screen before /p pauses, leaving room for the prompt.
constexpr int kPageLines = 23;

bool IsSwitchLetter(char c, char& which) {
  which = UpperCase(c);
  return which == 'W' || which == 'P';
}

// Takes the /w and /p switches out of the text. A "/" is a switch only when a switch letter
// and then a blank, another "/" or the end follow; any other "/" belongs to a path.
std::string TakeSwitches(std::string_view text, bool& wide, bool& pause) {
  std::string rest;
  // Only blanks at the two ends are trimmed afterwards; inner ones stay. "/w a b/p" leaves " a b",
  // which becomes "a b" with both flags set.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char which = 0;
    if (text[i] == '/' && i + 1 < text.size() && IsSwitchLetter(text[i + 1], which) &&
        (i + 2 == text.size() || text[i + 2] == ' ' || text[i + 2] == '\t' || text[i + 2] == '/')) {
      (which == 'W' ? wide : pause) = true;
      ++i;
      continue;
    }
    rest += text[i];
  }
  std::size_t first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return rest.substr(first, rest.find_last_not_of(" \t") - first + 1);
}

DateTime Modified(const fs::path& p) {
  struct stat st {};
  // stat gives a link its target's time; lstat falls back to the link's own when the target is
  // gone. If both fail, the caller gets a default DateTime.
  if (::stat(p.c_str(), &st) != 0 && ::lstat(p.c_str(), &st) != 0) return {};
  std::tm local{};
  localtime_r(&st.st_mtime, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

// The listed entries of a directory: names starting with a dot are hidden, as the host
// hides them; "." and ".." are shown below a root, as DOS shows them.
std::vector<DirEntry> Entries(const fs::path& dir, std::string_view pattern, bool at_root) {
  std::vector<DirEntry> entries;
  if (!at_root) {
    for (const char* dots : {".", ".."}) {
      if (MatchesDosPattern(dots, pattern))
        entries.push_back({dots, true, 0, Modified(dir / dots)});
    }
  }
  // Sorted separately, so that "." and ".." stay at the top of the listing.
  std::vector<DirEntry> found;
  std::error_code ec;
  // The error_code forms do not throw for a directory that cannot be read: a failed open gives no
  // entries, and a failed step ends the loop with those found so far.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || !MatchesDosPattern(name, pattern)) continue;
    std::error_code entry_ec;
    bool is_dir = it->is_directory(entry_ec);
    std::uintmax_t size = is_dir ? 0 : it->file_size(entry_ec);
    // On failure file_size returns the largest uintmax_t, which would wreck the byte total; a link
    // whose target is gone ends up here.
    if (entry_ec) size = 0;
    found.push_back({name, is_dir, size, Modified(it->path())});
  }
  std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) {
    const std::string ua = UpperCase(a.name), ub = UpperCase(b.name);
    // Names that differ only in case are ordered by their exact spelling, so the order does not
    // depend on how the host lists them.
    return ua != ub ? ua < ub : a.name < b.name;
  });
  entries.insert(entries.end(), found.begin(), found.end());
  return entries;
}

// Writes the listing's lines, pausing per screen with /p.
class Pager {
 public:
  // The pause is settled once, here: a listing that starts out redirected never waits for a key,
  // even if its file fails midway and the rest goes to the screen.
  Pager(CommandOutput& out, bool pause, std::string dir_text)
      : out_(out), pause_(pause && !out.redirected()), dir_text_(std::move(dir_text)) {}

  void Line(const std::string& text) {
    if (pause_ && lines_ == kPageLines) {
      OutputSink& screen = out_.screen();
      screen.Write("Press any key to continue . . .");
      screen.WaitForKey();
      screen.WriteLine("");
      screen.WriteLine("");
      screen.WriteLine("(continuing " + dir_text_ + ")");
      // The "(continuing" line counts as the first of the new screen, so 22 listing lines follow
      // it before the next prompt, against 23 on the first screen.
      lines_ = 1;
    }
    out_.Line(text);
    ++lines_;
  }
  void Lines(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) Line(t);
  }

 private:
  CommandOutput& out_;
  bool pause_;
  std::string dir_text_;
  int lines_ = 0;
};

}  // namespace

void RunDir(Dos& dos, std::string_view args, CommandOutput& out) {
  bool wide = false;
  bool pause = false;
  std::string path = TakeSwitches(args, wide, pause);
  const PathResolver& paths = dos.paths();

  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) &&
      !paths.drives().Lookup(path[0])) {
    out.Line("Invalid drive");
    return;
  }

  // The directory to list and the pattern within it: a path naming a directory lists it
  // whole; otherwise its last component is the pattern.
  std::string dir_part;
  std::string pattern = "*.*";
  bool whole_dir = path.empty();
  if (!whole_dir && path.find_first_of("*?") == std::string::npos) {
    try {
      // The result is dropped; the call only tells whether the whole text resolves as a directory.
      // If it throws, the last component is taken as a pattern.
      paths.ResolveDirectory(path);
      whole_dir = true;
    } catch (const Error&) {
    }
  }
  if (whole_dir) {
    dir_part = path;
  } else {
    std::size_t cut = path.find_last_of("\\/");
    // "sub\*.fwx" has its cut at 3 and start at 4, giving "sub\" and "*.fwx". With no separator,
    // "c:*.fwx" splits after the colon, and a bare name leaves dir_part empty.
    std::size_t start =
        cut == std::string::npos ? (path.size() >= 2 && path[1] == ':' ? 2 : 0) : cut + 1;
    dir_part = path.substr(0, start);
    pattern = path.substr(start);
  }

  fs::path dir;
  try {
    dir = paths.ResolveDirectory(dir_part);
    // Wildcards work in the last component only; one in the directory part ends in the same
    // message as a directory that does not resolve.
    if (dir_part.find_first_of("*?") != std::string::npos) throw Error(code::kPathNotFound);
  } catch (const Error&) {
    out.Line("");
    out.Line("File not found");
    return;
  }

  std::string dir_text = paths.drives().ToDos(dir).value_or(dir.string());
  struct statvfs vfs {};
  bool have_vfs = ::statvfs(dir.c_str(), &vfs) == 0;
  std::optional<char> drive = paths.drives().DriveOf(dir);
  DirVolume volume{drive, have_vfs ? static_cast<std::uint32_t>(vfs.f_fsid) : 0u, dir_text};
  // The directory a drive is mapped to counts as a root however deep it lies on the host, so it
  // shows no "." or "..".
  bool at_root = dir == dir.root_path() || (drive && dir == *paths.drives().Lookup(*drive));

  Pager pager(out, pause, dir_text);
  pager.Lines(DirHeadings(volume));
  std::vector<DirEntry> entries = Entries(dir, pattern, at_root);
  if (entries.empty()) {
    pager.Line("File not found");
    return;
  }
  std::uintmax_t bytes = 0;
  for (const DirEntry& e : entries) bytes += e.size;
  if (wide) {
    pager.Lines(DirWideRows(entries));
  } else {
    for (const DirEntry& e : entries) pager.Line(DirEntryLine(e));
  }
  // f_bavail is in units of f_frsize. Widening before the multiplication keeps a large disk's
  // product from overflowing a narrower type.
  std::uintmax_t bytes_free =
      have_vfs ? static_cast<std::uintmax_t>(vfs.f_bavail) * vfs.f_frsize : 0;
  pager.Lines(DirTotals(static_cast<int>(entries.size()), bytes, bytes_free));
}

void ListDirectory(Dos& dos, std::string_view args, OutputSink& screen) {
  CommandOutput out(screen);
  RunDir(dos, args, out);
}

}  // namespace fwgt::dos
