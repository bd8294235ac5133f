#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dos/dos.h"
#include "fields/field_reader.h"
#include "files/file_version.h"
#include "files/output_file.h"
#include "run/filename_table.h"
#include "run/stamp.h"

namespace fwgt::datafile {

/// True when a data file's first line marks it as one of ours: it begins with the product
/// name, case for case. The version after it is not examined.
bool IsCompatible(std::string_view signature_line);

/// The signature line every data file is written with.
std::string SignatureToWrite();

/// Reads lines 2 to 4 after the signature line: the last-entry date and time, and the
/// record count (which no reader believes).
Stamp ReadLastEntryAndCount(fields::FieldReader& in);

/// The one reader of the data-file format: the signature line as the file is opened, then
/// lines 2 to 4, then the records one by one, at the caller's pace. Run-time errors (a file
/// that is missing, one that ends before its fourth line) propagate; the file is closed when
/// the reader goes.
class DataFileReader {
 public:
  /// Opens the file and reads its signature line; `before_read` is called before each read of
  /// the file's bytes, the first one included (see FieldReader::set_before_read).
  DataFileReader(dos::Dos& dos, std::string_view file, std::function<void()> before_read = {});

  /// Whether the signature line marks the file as one of ours.
  bool compatible() const { return compatible_; }
  /// The version of the file being read.
  std::optional<files::FileVersion> version() const { return in_.Version(); }
  /// Reads lines 2 to 4: the last entry (the stored record count is not believed).
  Stamp ReadHeader();
  bool AtEnd() { return in_.AtEnd(); }
  /// Reads the next record, one line's field, into the slot it is stored in: its first 12
  /// characters, a control byte among them read as a blank.
  Slot ReadRecordSlot();
  /// Reads past the next record (for a count of the records).
  void SkipRecord() { in_.ReadLineTextView(spare_); }
  /// Takes in bulk, from the read buffer, up to `room` records that ReadRecordSlot would read
  /// as their own 12 bytes (a full slot of text with no blank or quote to begin it, no comma
  /// and no control byte, then CR LF), storing them into `slots` when it is not null. Returns
  /// how many it took: 0 when the next record needs the field rule.
  long TakeWholeRecords(Slot* slots, long room);

 private:
  fields::FieldReader in_;
  bool compatible_ = false;
  std::string spare_;  // a record that does not lie whole in the read buffer
};

/// What loading a data file found, for the steps that follow it to be handed.
struct Loaded {
  Stamp stamp;       // lines 2 and 3: the last entry taken into the file
  long records = 0;  // the records read
  std::optional<files::FileVersion> version;  // of the file as it was opened
};

/// How a read of a whole data file ended.
enum class ReadEnd { kRead, kIncompatible, kTooManyRecords };

/// How a whole-file read ended and what it found up to there.
struct DataFileRead {
  ReadEnd end = ReadEnd::kRead;
  Loaded loaded;
};

/// What a whole-file read is asked for.
struct ReadRequest {
  FilenameTable* table = nullptr;  // the records go to slots 1 on; none: they are counted only
  long room = 0;                   // the most records the file may hold
  bool any_version = false;        // the signature line is read but not checked
};

/// What a whole-file read tells as it goes, for the indicator of a load.
struct ReadProgress {
  /// Told how many records were begun since it was last told (the indicator turns a step
  /// for each): every so many records, before each read of the file's bytes, and before the
  /// read ends, however it ends.
  std::function<void(long)> steps;
  /// Called before each read of the file's bytes, once the steps are told: a slow disk may
  /// keep the program waiting there.
  std::function<void()> before_read;
};

/// Reads a data file whole: the signature check, the header and the records, telling
/// `progress` how far it has come. Stops at an incompatible signature before the header, or
/// at the record that finds no room. After a read to the end the table's record count is the
/// number of records read.
DataFileRead ReadDataFile(dos::Dos& dos, std::string_view file, const ReadRequest& request,
                          const ReadProgress& progress = {});

/// Lines 1 to 4 with their line ends: the signature to write, the date, the time and the
/// record count.
std::string HeaderText(Stamp last, long count);

/// True when a record could hold a name a manual entry stored (typed or corrected): 1 to 12
/// characters before its trailing blanks, upper case, no control byte, nothing that breaks a
/// record's field.
bool IsTypedNameRecord(std::string_view record);

/// A record as it may stand in a data file: every control byte (a tab, say) a blank, so no
/// record ever holds a line end or another byte a reader would take for more than text.
std::string RecordText(std::string_view text);

/// Writes `before` (the header's lines) and the records, each as its 12-character field with
/// no control byte, in one write.
void WriteRecords(dos::OutputFile& out, std::span<const Slot> records,
                  std::string_view before = {});

}  // namespace fwgt::datafile
