#include "update/log_reader.h"

#include "config/config_file.h"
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

void LogCapacityAlert(Program& p) {
  p.con.Bell();
  run::ShowAlert(p, {.lines = {"The current data file capacity has been exceeded.", "",
                               "Choose Configuration Setup from the Main Menu to allow for more "
                               "records."},
                     .blank_lines = 1,
                     .unattended_blank_lines = 2,
                     .unattended_end = "The current data file capacity has been exceeded."});
}

// The check of each name a reading takes, on the pass's screen, with the pass's answers.
struct NameCheck {
  Program& p;
  std::string_view file;
  const std::string& log;
  console::Indicator& indicator;
  RepairAnswers& answers;

  std::string operator()(std::string name) const {
    // The screen drawn anew after a dialog: the next field puts the cursor back on row 3.
    return CheckLogName(p.con, std::move(name), answers, [this] {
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
  if (name.empty() || name == "." ||
      !merge::RestrictionsAccept(check.p.config.restrictions, name)) {
    return true;
  }
  taken.names.push_back(MakeSlot(name));
  taken.last = StampOf(field);
  return true;
}

// Takes the names of the new downloads, the log closed again on return; the indicator turns a
// step for each field of the log, counted in bulk between the fields that are downloads.
// Returns false when the list had no room for one.
bool ReadNewDownloads(Program& p, List list, Stamp loaded, long room, console::Indicator& indicator,
                      KeptFields& kept, RepairAnswers& answers, LogNames& taken,
                      const std::string& log) {
  const NameCheck check{p, FileOf(list), log, indicator, answers};
  answers.Rewind();
  const Since last(loaded);
  long stepped = 0;
  auto step_to = [&indicator, &stepped](long fields) {
    indicator.Steps(fields - stepped);
    stepped = fields;
  };
  // The extension pass mostly finds the log as the alphabetical pass read it: the fields that
  // pass kept serve, and the log is not opened again.
  if (list == List::kExtension && kept.Serves(loaded, p.dos.VersionOf(log))) {
    // The same steps over the same fields as a reading of the log would make.
    for (std::size_t k = 0; k < kept.size(); ++k) {
      step_to(kept.index(k) + 1);
      if (!TakeDownload(check, room, taken, last, Download(kept.field(k)))) return false;
    }
    step_to(kept.field_count());
    return true;
  }
  fields::FieldReader in(p.dos.OpenInput(log));
  const std::optional<files::FileVersion> opened = in.Version();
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
        kept.Offer(index, download);
        if (!download.IsAfter(last)) return true;
        step_to(index + 1);
        return TakeDownload(check, room, taken, last, download);
      },
      step_to);
  if (!read_through) return false;
  step_to(fields);
  // A log that grew while it was read may hold more than the fields kept.
  if (opened == in.Version()) kept.Seal(fields, opened);
  return true;
}

}  // namespace

void AnalyzingScreen(Program& p, std::string_view data_file, const std::string& full_log_name) {
  p.con.Cls();
  console::TitleBar(p.con, "FetchwrightCompendium Data Update");
  p.con.Locate(3, 1);
  p.con.PrintLine("Analyzing " + std::string(data_file) + " and " + full_log_name + " ...");
}

std::optional<LogNames> ReadUsageLog(Program& p, List list, Stamp last, long room,
                                     console::Indicator& indicator, KeptFields& kept,
                                     RepairAnswers& answers) {
  const std::string log = FullLogName(p.config);
  const std::string_view file = FileOf(list);
  AnalyzingScreen(p, file, log);
  // Checking EXTEN.FWX at every update, not once a run, makes a missing or bad extension
  // file stop it before ALPHA.FWX is written, also after a hand edit between two updates.
  // Its last entry lets this reading keep what the extension pass will look at.
  if (p.config.sort_enabled() && list == List::kAlphabetical) {
    const std::optional<Stamp> exten_last = datafile::CheckDataFile(p, kExtenFile);
    if (!exten_last) return std::nullopt;
    kept.Begin(*exten_last);
  }
  // The glyph goes one blank after " ...", or to row 4 when the line is too long; it turns
  // once in 100 fields, each glyph written with a new line.
  const int column = static_cast<int>(file.size() + log.size()) + 21;
  const console::Indicator::Place place = column <= 80
                                              ? console::Indicator::Place{3, column, kLogTurn, true}
                                              : console::Indicator::Place{4, 1, kLogTurn, true};
  indicator.CarryOn(place);
  LogNames taken;
  if (!ReadNewDownloads(p, list, last, room, indicator, kept, answers, taken, log)) {
    LogCapacityAlert(p);
    return std::nullopt;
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
  return taken;
}

}  // namespace fwgt::update
