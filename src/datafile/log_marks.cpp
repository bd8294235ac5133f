/*
 * Turns the marks of both lists into lines of text and back, and works out from them where the
 * next take from a log begins. FormatMarks and ParseMarks are a pair: what one writes as words
 * parted by single blanks, the other splits and checks word by word. TakeAfter and MarksAfter both
 * ask Holds whether the marks still fit the list's file, so a write starts the marks afresh in the
 * same case in which a take passes them over.
 */
#include "datafile/log_marks.h"

#include <algorithm>
#include <charconv>

namespace fwgt::datafile {

namespace {

// The first line of a marks file; a file that begins otherwise holds no marks of ours.
constexpr std::string_view kMarksHeader = "FetchwrightCompendium log marks";

// A machine's name or a path as one word of a line: '%', blanks and control bytes as %HH.
std::string Word(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string word;
  for (const char c : text) {
    // Made unsigned first: where char is signed, a byte above 0x7F would be negative, pass for a
    // control byte and index kHex out of range. Such bytes are kept as they are.
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7F || c == '%') {
      word += '%';
      word += kHex[u >> 4];
      word += kHex[u & 0xF];
    } else {
      word += c;
    }
  }
  return word;
}

// Undoes Word: "my%20laptop" gives "my laptop". A '%' without two hex digits after it spoils the
// whole word, so that no half-read name is matched against a log.
std::optional<std::string> Unword(std::string_view word) {
  std::string text;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      text += word[i];
      continue;
    }
    unsigned value = 0;
    if (i + 2 >= word.size()) return std::nullopt;
    const auto [end, err] = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
    // from_chars stops at the first character that is no hex digit and still reports success, so
    // the end is tested too: "%2g" would otherwise read as 2.
    if (err != std::errc() || end != word.data() + i + 3) return std::nullopt;
    text += static_cast<char>(value);
    i += 2;
  }
  return text;
}

// The words are views into `line`, which must outlive them. Two blanks in a row give an empty word
// between them, so the later words keep their places.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t blank = line.find(' ');
    words.push_back(line.substr(0, blank));
    line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
  }
  return words;
}

std::optional<long> Number(std::string_view word) {
  long value = 0;
  const auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a number: "12x" fails on its end, an empty or overflowing word on the
  // error, and "-9" on its sign, which from_chars accepts for a long.
  if (err != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

std::optional<Stamp> StampIn(std::string_view date, std::string_view time) {
  const std::optional<long> d = Number(date);
  const std::optional<long> t = Number(time);
  if (!d || !t) return std::nullopt;
  return Stamp{*d, *t};
}

std::optional<List> ListNamed(std::string_view file) {
  if (file == FileOf(List::kAlphabetical)) return List::kAlphabetical;
  if (file == FileOf(List::kExtension)) return List::kExtension;
  return std::nullopt;
}

std::string StampWords(Stamp s) { return std::to_string(s.date) + " " + std::to_string(s.time); }

// True when the file holds at least what the marks were written with.
bool Holds(ListState now, ListState written) {
  // Both tests must pass, and equal values do. Against marks written with 12 records, a file of 11
  // fails whatever its last entry, and one of 14 fails if its last entry is earlier than theirs.
  return now.records >= written.records && !IsLater(written.last, now.last);
}

}  // namespace

std::vector<std::string> FormatMarks(const LogMarks& marks) {
  std::vector<std::string> lines = {std::string(kMarksHeader)};
  for (const List list : {List::kAlphabetical, List::kExtension}) {
    const std::optional<ListMarks>& m = marks.of(list);
    if (!m) continue;
    const std::string file(FileOf(list));
    // The list's line goes before its marks because ParseMarks drops a mark whose list it has not
    // met yet.
    lines.push_back("list " + file + " " + StampWords(m->written.last) + " " +
                    std::to_string(m->written.records) + " " + StampWords(m->origin));
    for (const LogMark& mark : m->marks) {
      lines.push_back("mark " + file + " " + StampWords(mark.taken) + " " + Word(mark.log.machine) +
                      " " + Word(mark.log.path));
    }
  }
  return lines;
}

LogMarks ParseMarks(const std::vector<std::string>& lines) {
  LogMarks marks;
  if (lines.empty() || lines[0] != kMarksHeader) return marks;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string_view> w = Words(lines[i]);
    // A line needs a second word before w[1] may be looked at; this also passes by empty lines.
    if (w.size() < 2) continue;
    const std::optional<List> list = ListNamed(w[1]);
    if (!list) continue;
    std::optional<ListMarks>& m = marks.of(*list);
    if (w[0] == "list" && w.size() == 7) {
      const std::optional<Stamp> last = StampIn(w[2], w[3]);
      const std::optional<long> records = Number(w[4]);
      const std::optional<Stamp> origin = StampIn(w[5], w[6]);
      // A second line for the same list replaces the first, along with the marks gathered under
      // it.
      if (last && records && origin) m = ListMarks{{*last, *records}, *origin, {}};
    } else if (w[0] == "mark" && w.size() == 6 && m) {
      const std::optional<Stamp> taken = StampIn(w[2], w[3]);
      std::optional<std::string> machine = Unword(w[4]);
      std::optional<std::string> path = Unword(w[5]);
      if (taken && machine && path) {
        m->marks.push_back({{std::move(*machine), std::move(*path)}, *taken});
      }
    }
  }
  return marks;
}

Stamp TakeAfter(const std::optional<ListMarks>& marks, ListState now, const LogKey& log) {
  // Without marks that hold, the file's own last entry is the limit, whichever log is asked about.
  if (!marks || !Holds(now, marks->written)) return now.last;
  const auto mark = std::find_if(marks->marks.begin(), marks->marks.end(),
                                 [&log](const LogMark& m) { return m.log == log; });
  return mark != marks->marks.end() ? mark->taken : marks->origin;
}

Stamp MarksRead::TakeAfter(List list, ListState now) const {
  return datafile::TakeAfter(marks.of(list), now, log);
}

ListMarks MarksAfter(const std::optional<ListMarks>& marks, ListState was, ListState written,
                     const LogKey& log, Stamp taken) {
  // Marks that did not count start again from the file's own last entry, which then covered
  // every log, as it did before there were marks.
  ListMarks after = marks && Holds(was, marks->written) ? *marks : ListMarks{{}, was.last, {}};
  after.written = written;
  // The log's old mark goes before the count is tested, so renewing a mark in a full list pushes
  // out no other log's.
  std::erase_if(after.marks, [&log](const LogMark& m) { return m.log == log; });
  // Trims to one below the limit to leave room for the new mark: 100 marks become 99, then 100
  // again. The new mark is added after the trim, so it stays even if its entry is the oldest.
  while (after.marks.size() >= kMostMarks) {
    after.marks.erase(std::min_element(
        after.marks.begin(), after.marks.end(),
        [](const LogMark& a, const LogMark& b) { return IsLater(b.taken, a.taken); }));
  }
  after.marks.push_back({log, taken});
  return after;
}

}  // namespace fwgt::datafile
