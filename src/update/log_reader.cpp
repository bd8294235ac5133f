#include "update/log_reader.h"

#include "console/console.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "merge/restriction_filter.h"
#include "run/alert.h"
#include "run/constants.h"
#include "update/log_scan.h"
#include "update/name_repair.h"

namespace fwgt::update {

namespace {

constexpr int kLogTurn = 100;

run::AlertEnd LogCapacityAlert(Program& p) {
  p.con.Bell();
  return run::ShowAlertEnding(
      p, {.lines = {"The current data file capacity has been exceeded.", "",
                    "Choose Configuration Setup from the Main Menu to allow for more "
                    "records."},
          .blank_lines = 1,
          .unattended_blank_lines = 2,
          .unattended_end = "The current data file capacity has been exceeded."});
}

// Whether a name that needs no dialog goes into the list: an empty name or a dot is dropped
// without a word, and so is one the restrictions refuse.
bool Recordable(const Program& p, const std::string& name) {
  return !name.empty() && name != "." && merge::RestrictionsAccept(p.config.restrictions, name);
}

// The check of each name a reading takes, on the pass's screen, with the pass's questions.
struct NameCheck {
  Program& p;
  std::string_view file;
  const std::string& log;
  console::Indicator& indicator;
  run::Questions& questions;

  std::string operator()(std::string name) const {
    // The screen drawn anew after a dialog: the next field puts the cursor back on row 3.
    return CheckLogName(p.con, std::move(name), file, questions, [this] {
      AnalyzingScreen(p, file, log);
      indicator.CursorMoved();
    });
  }
};

// Takes a download field after the last entry: its name, checked, repaired and filtered, is
// added to the names taken. Returns false when the list has no room for it.
bool TakeDownload(const NameCheck& check, long room, LogNames& taken, const Since& last,
                  const Download& download) {
  if (!download.IsAfter(last)) return true;
  const std::string_view field = download.field();
  // Counted before the repair and the filter: a name they would drop still needs room.
  if (static_cast<long>(taken.names.size()) + 1 > room) return false;
  std::string name = check(DownloadName(field));
  if (!Recordable(check.p, name)) return true;
  taken.names.push_back(MakeSlot(name));
  taken.last = StampOf(field);
  return true;
}

// What the extension pass will do with a download's name, told from the name alone.
NameFate FateOf(const Program& p, std::string_view field) {
  const std::optional<std::string> name = NameWithoutRepair(DownloadName(field));
  if (!name) return NameFate::kAsked;
  return Recordable(p, *name) ? NameFate::kRecorded : NameFate::kDropped;
}

// Moves the indicator on to a field of the log, the steps between counted in bulk.
class StepsTo {
 public:
  explicit StepsTo(console::Indicator& indicator) : indicator_(indicator) {}
  StepsTo(const StepsTo&) = delete;
  StepsTo& operator=(const StepsTo&) = delete;
  void operator()(long fields) {
    indicator_.Steps(fields - stepped_);
    stepped_ = fields;
  }

 private:
  console::Indicator& indicator_;
  long stepped_ = 0;
};

// The extension pass's names from what the alphabetical pass's reading kept: the same steps
// over the same fields as a reading of the log would make. False when the list had no room.
bool TakeKeptDownloads(const NameCheck& check, long room, LogNames& taken, const Since& last,
                       const KeptFields& kept) {
  StepsTo step_to(check.indicator);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    step_to(kept.index(k) + 1);
    if (!kept.dropped(k)) {
      if (!TakeDownload(check, room, taken, last, Download(kept.field(k)))) return false;
    } else if (static_cast<long>(taken.names.size()) + 1 > room) {
      return false;
    }
  }
  step_to(kept.field_count());
  return true;
}

// A download after either list's last entry, few in a long log: kept for the extension pass,
// and taken when it is after this list's. Kept out of the loop over the log's fields, which
// stays small enough to be made inline.
[[gnu::noinline]] bool NewDownload(const NameCheck& check, long room, LogNames& taken,
                                   const Since& last, KeptFields& kept, StepsTo& step_to,
                                   long index, const Download& download) {
  if (kept.Wants(download)) kept.Offer(index, download, FateOf(check.p, download.field()));
  if (!download.IsAfter(last)) return true;
  step_to(index + 1);
  return TakeDownload(check, room, taken, last, download);
}

// Takes the names of the new downloads, the log closed again on return; the indicator turns a
// step for each field of the log, counted in bulk between the fields that are downloads.
// Returns false when the list had no room for one.
bool ReadNewDownloads(Program& p, List list, Stamp after, long room, console::Indicator& indicator,
                      KeptFields& kept, run::Questions& questions, LogNames& taken,
                      const std::string& log) {
  const NameCheck check{p, FileOf(list), log, indicator, questions};
  const Since last(after);
  if (list == List::kExtension && kept.Serves(after)) {
    return TakeKeptDownloads(check, room, taken, last, kept);
  }
  fields::FieldReader in(p.dos.OpenInput(log));
  StepsTo step_to(indicator);
  // Most downloads of a long log are older than both lists' last entries: one test drops them.
  const std::optional<Since> keeps_after = kept.KeepsAfter();
  const Since earlier = keeps_after ? Earlier(last, *keeps_after) : last;
  long fields = 0;
  const bool read_through = ScanLogFields(
      in, fields,
      [](std::string_view field, std::string_view end) { return IsDownload(field, end); },
      [&](long index, std::string_view field) {
        const Download download(field);
        if (!download.IsAfter(earlier)) return true;
        return NewDownload(check, room, taken, last, kept, step_to, index, download);
      },
      [&step_to](long begun) { step_to(begun); });
  if (!read_through) return false;
  step_to(fields);
  kept.Seal(fields);
  return true;
}

}  // namespace

void AnalyzingScreen(Program& p, std::string_view data_file, const std::string& full_log_name) {
  p.con.Cls();
  console::TitleBar(p.con, "FetchwrightCompendium Data Update");
  p.con.Locate(3, 1);
  p.con.PrintLine("Analyzing " + std::string(data_file) + " and " + full_log_name + " ...");
}

LogReading ReadUsageLog(Program& p, List list, const datafile::MarksRead& marks,
                        datafile::ListState loaded, long room, console::Indicator& indicator,
                        KeptFields& kept, std::optional<datafile::CheckedList>& exten,
                        run::Questions& questions) {
  const std::string log = FullLogName(p.config);
  const std::string_view file = FileOf(list);
  AnalyzingScreen(p, file, log);
  // Checking EXTEN.FWX at every update, not once a run, makes a missing or bad extension
  // file stop it before ALPHA.FWX is written, also after a hand edit between two updates.
  // Its last entry lets this reading keep what the extension pass will look at.
  if (p.config.sort_enabled() && list == List::kAlphabetical) {
    const datafile::CheckOutcome check = datafile::PlanCheck(p, List::kExtension, exten);
    if (!check.last) return {std::nullopt, check.alert_end};
    const datafile::ListState exten_now{exten->loaded.stamp, exten->loaded.records};
    kept.Begin(marks.TakeAfter(List::kExtension, exten_now), p.config.capacity);
  }
  // The glyph goes one blank after " ...", or to row 4 when the line is too long; it turns
  // once in 100 fields, each glyph written with a new line.
  const int column = static_cast<int>(file.size() + log.size()) + 21;
  const console::Indicator::Place place = column <= 80
                                              ? console::Indicator::Place{3, column, kLogTurn, true}
                                              : console::Indicator::Place{4, 1, kLogTurn, true};
  indicator.CarryOn(place);
  LogNames taken;
  const Stamp after = marks.TakeAfter(list, loaded);
  if (!ReadNewDownloads(p, list, after, room, indicator, kept, questions, taken, log)) {
    return {std::nullopt, LogCapacityAlert(p)};
  }
  // Erases the dots of " ..." and the glyph, or the glyph alone on row 4.
  if (place.row == 3) {
    p.con.Locate(3, column - 4);
    p.con.Blanks(5);
  } else {
    p.con.Locate(4, 1);
    p.con.Blanks(1);
  }
  p.con.PrintLine();
  return {std::move(taken), std::nullopt};
}

}  // namespace fwgt::update
