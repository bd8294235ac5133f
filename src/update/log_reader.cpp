#include "update/log_reader.h"

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "shell/constants.h"
#include "shell/shell.h"
#include "update/name_repair.h"
#include "update/restriction_filter.h"

namespace fwgt::update {

namespace {

constexpr int kLogTurn = 100;

void LogCapacityAlert(Program& p) {
  p.con.Bell();
  shell::AlertScreen(p);
  p.con.Locate(6, 1);
  p.con.PrintLine("The current data file capacity has been exceeded.");
  p.con.PrintLine();
  p.con.PrintLine("Choose Configuration Setup from the Main Menu to allow for more records.");
  if (p.unattended) {
    p.con.PrintLine();
    p.con.PrintLine();
    shell::EndAfterAlert(p, "The current data file capacity has been exceeded.");
  }
  p.con.PrintLine();
  p.con.Print("Hit any key to continue: ");
  p.con.GetKey();
}

// Opening EXTEN.FWX once per run makes a missing extension file stop the update before
// anything is written. Returns the file's last entry.
Stamp CheckExtensionFile(Program& p) {
  dos::FieldReader exten = p.dos.OpenInput(kExtenFile);
  exten.ReadText();
  Stamp last;
  last.date = datafile::WholeNumber(exten.ReadNumber());
  last.time = datafile::WholeNumber(exten.ReadNumber());
  p.exten_checked = true;
  return last;
}

struct IndicatorPlace {
  int row;
  int column;
};

// The indicator turns one step for each field of the log. The glyph changes on 4 fields of
// 100, so the cursor goes to its place only to draw one and on the field after, which
// leaves the cursor, field by field, where a placing at every field would.
class LogIndicator {
 public:
  LogIndicator(Program& p, IndicatorPlace place) : p_(p), place_(place) {}

  void Step() {
    char glyph = datafile::AdvanceIndicator(p_, kLogTurn);
    if (glyph != 0 || moved_) p_.con.Locate(place_.row, place_.column);
    moved_ = glyph != 0;
    if (moved_) p_.con.PrintLine(std::string_view(&glyph, 1));
  }

 private:
  Program& p_;
  IndicatorPlace place_;
  bool moved_ = true;
};

// Takes a download field after the last entry: its name, checked, repaired and filtered,
// goes behind the records. Returns false when the table has no room for it.
bool TakeDownload(Program& p, LogReading& reading, const Since& last, std::string_view field,
                  const std::string& log) {
  if (!IsAfter(field, last)) return true;
  long count = p.table.count();
  // Counted before the repair and the filter: a name they would drop still needs room.
  if (count + 1 > p.table.capacity()) return false;
  std::string name = CheckLogName(p, DownloadName(field), log);
  if (name.empty() || name == "." || !RestrictionsAccept(p.config.restrictions, name)) {
    return true;
  }
  p.table.Store(++count, name);
  p.table.set_count(count);
  ++reading.taken;
  reading.to_write = StampOf(field);
  return true;
}

// Appends the names of the new downloads to the table, the log closed again on return.
// Returns false when the table had no room for one.
bool ReadNewDownloads(Program& p, LogReading& reading, const std::string& log,
                      IndicatorPlace place) {
  dos::FieldReader in = p.dos.OpenInput(log);
  reading.taken = 0;
  const Stamp loaded{p.loaded_date, p.loaded_time};
  const Since last(loaded);
  LogIndicator indicator(p, place);
  KeptFields& kept = reading.kept;
  if (p.current_list == 2 && kept.Serves(loaded, in.Version())) {
    // The same steps over the same fields as a reading of the log would make.
    std::size_t next = 0;
    for (long index = 0; index < kept.field_count(); ++index) {
      indicator.Step();
      if (next == kept.size() || kept.index(next) != index) continue;
      if (!TakeDownload(p, reading, last, kept.field(next++), log)) return false;
    }
    return true;
  }
  std::string spare;
  long index = 0;
  for (; !in.AtEnd(); ++index) {
    indicator.Step();
    std::string_view field = in.ReadTextView(spare);
    if (!IsDownload(field)) continue;
    kept.Offer(index, field);
    if (!TakeDownload(p, reading, last, field, log)) return false;
  }
  kept.Seal(index, in.Version());
  return true;
}

}  // namespace

void AnalyzingScreen(Program& p, const std::string& full_log_name) {
  p.con.Cls();
  console::TitleBar(p.con, "FetchwrightCompendium Data Update");
  p.con.Locate(3, 1);
  p.con.PrintLine("Analyzing " + std::string(p.current_file()) + " and " + full_log_name + " ...");
}

bool ReadUsageLog(Program& p, LogReading& reading) {
  const std::string log = config::FullLogName(p.config);
  AnalyzingScreen(p, log);
  if (p.current_list == 1) {
    reading.kept = KeptFields();
    if (p.config.sort_enabled() && !p.exten_checked) reading.kept.Begin(CheckExtensionFile(p));
  }
  // The glyph goes one blank after " ...", or to row 4 when the line is too long.
  const int column = static_cast<int>(p.current_file().size() + log.size()) + 21;
  const IndicatorPlace place = column <= 80 ? IndicatorPlace{3, column} : IndicatorPlace{4, 1};
  if (!ReadNewDownloads(p, reading, log, place)) {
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
