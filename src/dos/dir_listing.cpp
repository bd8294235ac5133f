/*
 * Matches names against DOS patterns and builds the text lines of a listing, working only on its
 * arguments, with no file access or output. Matching and the entry line both rest on one split at
 * the last dot, which lets base name and extension be handled apart. The line builders return
 * finished strings without line ends, and the caller writes them in order.
 */
#include "dos/dir_listing.h"

#include <cctype>
#include <cstdio>

#include "dos/dos_text.h"

namespace fwgt::dos {

namespace {

constexpr std::size_t kWideColumns = 5;
constexpr std::size_t kWideWidth = 16;

// Splits at the last dot; "." and ".." are base names with no extension.
void SplitName(std::string_view name, std::string_view& base, std::string_view& ext) {
  std::size_t dot = name.rfind('.');
  if (name == "." || name == ".." || dot == std::string_view::npos) {
    base = name;
    ext = {};
  } else {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

// Wildcard matching that backtracks only to the last "*", so no pattern takes long.
bool MatchPart(std::string_view text, std::string_view pattern) {
  std::size_t t = 0;
  std::size_t p = 0;
  std::size_t star = std::string_view::npos;
  std::size_t mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || UpperCase(pattern[p]) == UpperCase(text[t]))) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first takes no characters; star and mark remember this point, so that a later
      // mismatch can come back to it.
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // Gives the last star one more character and tries again. For "AAB" against "*AB", the
      // second A fails against B, so mark goes from 0 to 1 and "AB" then matches.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  // A "?" past the end of the name matches nothing, as under DOS.
  while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '?')) ++p;
  return p == pattern.size();
}

bool FitsEightThree(std::string_view name) {
  if (name == "." || name == "..") return true;
  std::string_view base, ext;
  SplitName(name, base, ext);
  // The dot test refuses names such as "A.B.C", which splits into "A.B" and "C" and would pass on
  // length alone.
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 &&
         base.find('.') == std::string_view::npos;
}

std::string Pad(std::string_view text, std::size_t width) {
  std::string s(text);
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string DateAndTime(const DateTime& t) {
  // Hours 0 and 12 both show as 12 and differ by the letter: 0:05 is 12:05a, 12:05 is 12:05p and
  // 13:05 is 1:05p.
  int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d  %2d:%02d%c", t.month % 100, t.day % 100,
                t.year % 100, hour12 % 100, t.minute % 100, t.hour < 12 ? 'a' : 'p');
  return text;
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  std::string_view base, ext, pattern_base, pattern_ext;
  SplitName(name, base, ext);
  // A name without a dot has an empty extension, which "*" matches, so "*.*" finds it too. A
  // pattern ending in a dot, such as "A*.", has an empty extension and matches only names whose
  // extension is empty.
  if (pattern.find('.') == std::string_view::npos) {
    pattern_base = pattern;
    pattern_ext = "*";
  } else {
    SplitName(pattern, pattern_base, pattern_ext);
  }
  return MatchPart(base, pattern_base) && MatchPart(ext, pattern_ext);
}

std::string WithCommas(std::uintmax_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: before indexes 1 and 4 of
    // "1234567". The i > 0 test keeps "123456" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::vector<std::string> DirHeadings(const DirVolume& volume) {
  char serial[16];
  std::snprintf(serial, sizeof serial, "%04X-%04X", (volume.serial >> 16) & 0xFFFFu,
                volume.serial & 0xFFFFu);
  std::vector<std::string> lines{""};
  if (volume.drive)
    lines.push_back(std::string(" Volume in drive ") + *volume.drive + " has no label");
  lines.push_back(std::string(" Volume Serial Number is ") + serial);
  lines.push_back(" Directory of " + volume.dir_text);
  lines.push_back("");
  return lines;
}

std::string DirEntryLine(const DirEntry& entry) {
  bool fits = FitsEightThree(entry.name);
  std::string_view base, ext;
  if (fits) SplitName(entry.name, base, ext);
  // For a name that does not fit, base and ext are still empty, so twelve blanks stand here and
  // the later columns keep their place.
  std::string line = Pad(base, 8) + " " + Pad(ext, 3);
  line += entry.is_dir ? std::string(" <DIR>        ") : RightAligned(WithCommas(entry.size), 14);
  line += ' ';
  line += DateAndTime(entry.modified);
  if (!fits) line += "  " + entry.name;
  return line;
}

std::vector<std::string> DirWideRows(const std::vector<DirEntry>& entries) {
  std::vector<std::string> rows;
  std::string row;
  for (const DirEntry& e : entries) {
    // The brackets count towards the width. The rounding leaves at least one blank after a name:
    // 15 characters take one column, 16 take two.
    std::string cell = e.is_dir ? "[" + e.name + "]" : e.name;
    // A long host name takes as many columns as it needs, so the columns stay in line.
    std::size_t width = (cell.size() / kWideWidth + 1) * kWideWidth;
    // The empty test lets a name wider than a whole row stand alone, without an empty row before
    // it.
    if (!row.empty() && row.size() + width > kWideColumns * kWideWidth) {
      // Trailing blanks go only when the row is complete, since its padded size is what measures
      // the columns used.
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
      row.clear();
    }
    row += Pad(cell, width);
  }
  if (!row.empty()) {
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> DirTotals(int entries, std::uintmax_t bytes, std::uintmax_t bytes_free) {
  // The widths line up: 9 for the count, 8 for " file(s)" and 15 for the bytes make 32, so both
  // byte figures end in the same column.
  return {RightAligned(std::to_string(entries), 9) + " file(s)" +
              RightAligned(WithCommas(bytes), 15) + " bytes",
          RightAligned(WithCommas(bytes_free), 32) + " bytes free"};
}

std::string CopiedLine(int files) {
  // Keeps the nine-character count column of DirTotals.
  return RightAligned(std::to_string(files), 9) + " file(s) copied";
}

}  // namespace fwgt::dos
