#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/program.h"
#include "run/stamp.h"

namespace fwgt::datafile {

/// A usage log as its marks name it: the machine it is read on and its full path there.
struct LogKey {
  std::string machine;
  std::string path;
  friend bool operator==(const LogKey&, const LogKey&) = default;
};

/// The last entry of one log taken into a list: its high-water mark.
struct LogMark {
  LogKey log;
  Stamp taken;
  friend bool operator==(const LogMark&, const LogMark&) = default;
};

/// A list's file as the marks were last written with it: its last entry and record count.
struct ListState {
  Stamp last;
  long records = 0;
  friend bool operator==(const ListState&, const ListState&) = default;
};

/// What one list's marks say. Every list takes in the downloads of several logs, one a
/// machine, whose entries need not come in time order between the logs: the list's own last
/// entry (the newest taken from any log) would hide one log's entries older than another's.
/// So each log has its own mark, and a log with none is taken after `origin`, what the list's
/// last entry covered of every log when the marks began.
struct ListMarks {
  ListState written;  // the list's file the marks go with
  Stamp origin;
  std::vector<LogMark> marks;
  friend bool operator==(const ListMarks&, const ListMarks&) = default;
};

/// The marks of both lists, as the marks file holds them; a list without any reads as
/// before there were marks.
struct LogMarks {
  std::optional<ListMarks> alpha;
  std::optional<ListMarks> exten;
  friend bool operator==(const LogMarks&, const LogMarks&) = default;

  std::optional<ListMarks>& of(List list) { return list == List::kExtension ? exten : alpha; }
  const std::optional<ListMarks>& of(List list) const {
    return list == List::kExtension ? exten : alpha;
  }
};

/// The marks as a plan read them, with this machine's usage log as they name it.
struct MarksRead {
  LogMarks marks;
  LogKey log;

  /// The last entry a download of the log must come after to be taken into the list, whose
  /// file is now `now` (see TakeAfter below).
  Stamp TakeAfter(List list, ListState now) const;
};

/// What a list's write takes from this machine's usage log, for the log's mark written with
/// it: the log, the list's file as the plan read it and the last entry taken.
struct MarkToSet {
  LogKey log;
  ListState was;
  Stamp taken;
};

/// The most marks a list keeps: past them the mark taken longest ago goes (its log is then
/// taken from the list's origin again, which only repeats names the merge removes).
inline constexpr std::size_t kMostMarks = 100;
/// The most lines a marks file of the program's own has.
inline constexpr std::size_t kMarksFileLines = 1 + 2 * (1 + kMostMarks);

/// The marks file's lines for the marks (without line ends).
std::vector<std::string> FormatMarks(const LogMarks& marks);

/// The marks in the lines of a marks file. A file that does not begin as one reads as no
/// marks; a line that cannot be read is passed by, so that its log reads as having none.
LogMarks ParseMarks(const std::vector<std::string>& lines);

/// The last entry a download of `log` must come after to be taken into the list, whose file
/// is now `now`. The marks count only while the file holds at least what they were written
/// with (a list only grows, whoever writes it): a file put back from a back-up, or one whose
/// rename a power loss undid, may lack what they say was taken, and its own last entry rules
/// then, as it does for a list without marks.
Stamp TakeAfter(const std::optional<ListMarks>& marks, ListState now, const LogKey& log);

/// The marks to write with the list's file written anew from the file `was` (as the pass
/// read it) with the downloads of `log` up to `taken`: the file's new state, the log's mark
/// set, the others kept where they counted (at most kMostMarks).
ListMarks MarksAfter(const std::optional<ListMarks>& marks, ListState was, ListState written,
                     const LogKey& log, Stamp taken);

}  // namespace fwgt::datafile
