#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/clock.h"

namespace fwgt::dos {

/// One entry of a directory listing, as the host file system gives it.
struct DirEntry {
  std::string name;  // as the host spells it
  bool is_dir = false;
  std::uintmax_t size = 0;
  DateTime modified;
};

/// What the headings of a listing name: the drive (none for a host path outside every
/// mapped drive), the volume serial number and the directory as the user sees it.
struct DirVolume {
  std::optional<char> drive;
  std::uint32_t serial = 0;
  std::string dir_text;
};

/// Whether a name matches a DOS file pattern: "*" and "?" work within the base name and the
/// extension separately, a trailing "?" also matches nothing, letters match without regard
/// to case, and a pattern without a dot stands for all extensions ("A*" is "A*.*").
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

/// A byte count with commas between groups of three digits ("1,234,567").
std::string WithCommas(std::uintmax_t n);

/// The blank line and the volume and "Directory of" lines that open a listing, and the blank
/// line after them.
std::vector<std::string> DirHeadings(const DirVolume& volume);
/// One line of a normal listing: name and extension in columns, size or <DIR>, date, time.
/// A name that does not fit eight and three characters stands after the time instead.
std::string DirEntryLine(const DirEntry& entry);
/// The rows of a wide listing: five names a row in columns of sixteen (a longer host name
/// takes more columns), directories in brackets.
std::vector<std::string> DirWideRows(const std::vector<DirEntry>& entries);
/// The closing lines: the number of entries and their bytes, and the bytes free.
std::vector<std::string> DirTotals(int entries, std::uintmax_t bytes, std::uintmax_t bytes_free);
/// The count line of the copy command ("        1 file(s) copied").
std::string CopiedLine(int files);

}  // namespace fwgt::dos
