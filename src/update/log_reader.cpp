#include "update/log_reader.h"

#include "config/config_file.h"
#include "console/console.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "run/alert.h"
#include "run/constants.h"
#include "update/name_repair.h"
#include "update/restriction_filter.h"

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

struct IndicatorPlace {
  int row;
  int column;
};

// Appends the names of the new downloads to the table, the log closed again on return.
// Returns false when the table had no room for one.
bool ReadNewDownloads(Program& p, datafile::Indicator& indicator, LogReading& reading,
                      const std::string& log, IndicatorPlace place) {
  dos::FieldReader in = p.dos.OpenInput(log);
  reading.taken = 0;
  const Stamp last = p.loaded;
  long count = p.table.count();
  std::string field;
  while (!in.AtEnd()) {
    char glyph = indicator.Advance(kLogTurn);
    p.con.Locate(place.row, place.column);
    if (glyph != 0) p.con.PrintLine(std::string_view(&glyph, 1));

    in.ReadText(field);
    if (!IsNewDownload(field, last)) continue;
    // Counted before the repair and the filter: a name they would drop still needs room.
    if (count + 1 > p.table.capacity()) return false;
    std::string name = CheckLogName(p, DownloadName(field), log);
    if (name.empty() || name == "." || !RestrictionsAccept(p.config.restrictions, name)) {
      continue;
    }
    p.table.Store(++count, name);
    p.table.set_count(count);
    ++reading.taken;
    reading.to_write = StampOf(field);
  }
  return true;
}

}  // namespace

void AnalyzingScreen(Program& p, const std::string& full_log_name) {
  p.con.Cls();
  console::TitleBar(p.con, "FetchwrightCompendium Data Update");
  p.con.Locate(3, 1);
  p.con.PrintLine("Analyzing " + std::string(p.current_file()) + " and " + full_log_name + " ...");
}

bool ReadUsageLog(Program& p, datafile::Indicator& indicator, LogReading& reading) {
  const std::string log = config::FullLogName(p.config);
  AnalyzingScreen(p, log);
  // Checking EXTEN.FWX at every update, not once a run, makes a missing or bad extension
  // file stop it before ALPHA.FWX is written, also after a hand edit between two updates.
  if (p.config.sort_enabled() && p.current_list == List::kAlphabetical &&
      !datafile::CheckDataFile(p, kExtenFile)) {
    return false;
  }
  // The glyph goes one blank after " ...", or to row 4 when the line is too long.
  const int column = static_cast<int>(p.current_file().size() + log.size()) + 21;
  const IndicatorPlace place = column <= 80 ? IndicatorPlace{3, column} : IndicatorPlace{4, 1};
  if (!ReadNewDownloads(p, indicator, reading, log, place)) {
    LogCapacityAlert(p);
    return false;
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
  return true;
}

}  // namespace fwgt::update
