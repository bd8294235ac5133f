#include "datafile/data_file.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "console/number_format.h"
#include "dos/name_rules.h"
#include "run/constants.h"

namespace fwgt::datafile {

bool IsCompatible(std::string_view signature_line) {
  return signature_line.starts_with(kProductName);
}

std::string SignatureToWrite() { return "FetchwrightCompendium v" + std::string(kVersionText); }

Stamp ReadLastEntryAndCount(dos::FieldReader& in) {
  Stamp last;
  last.date = console::WholeNumber(in.ReadNumber());
  last.time = console::WholeNumber(in.ReadNumber());
  in.ReadNumber();
  return last;
}

namespace {

using dos::IsControlByte;

void BlankControlBytes(std::string& text) {
  std::replace_if(text.begin(), text.end(), IsControlByte, ' ');
}

}  // namespace

DataFileReader::DataFileReader(dos::Dos& dos, std::string_view file,
                               std::function<void()> before_read)
    : in_(dos.OpenInput(file)) {
  in_.set_before_read(std::move(before_read));
  std::string signature;
  in_.ReadLineText(signature);
  compatible_ = IsCompatible(signature);
}

// Every line of a data file is one field: a record that begins with a quote (a hand edit, or
// a name a DOS copy took from the log as it stood) ends with its line rather than running on
// through the records after it.
Slot DataFileReader::ReadRecordSlot() {
  // Only the slot's 12 characters are kept, so only they need their control bytes blanked.
  Slot slot = MakeSlot(in_.ReadLineTextView(spare_));
  for (char& c : slot) {
    if (IsControlByte(c)) c = ' ';
  }
  return slot;
}

Stamp DataFileReader::ReadHeader() { return ReadLastEntryAndCount(in_); }

DataFileRead ReadDataFile(dos::Dos& dos, std::string_view file, const ReadRequest& request,
                          const ReadProgress& progress) {
  DataFileRead read;
  long& records = read.loaded.records;
  // Each record begun is a step, told in bulk: every so many records, before each read of
  // the file (which a slow disk makes the user watch) and at every end of the read, a failed
  // one included, so the screen stands as if told record by record wherever it is seen.
  constexpr long kStepsAtOnce = 1024;
  long told = 0;
  auto tell = [&] {
    if (progress.steps && records > told) progress.steps(records - told);
    told = records;
  };
  DataFileReader reader(dos, file, [&] {
    tell();
    if (progress.before_read) progress.before_read();
  });
  if (!request.any_version && !reader.compatible()) {
    read.end = ReadEnd::kIncompatible;
    return read;
  }
  read.loaded.stamp = reader.ReadHeader();
  try {
    while (!reader.AtEnd()) {
      if (++records > request.room) {
        read.end = ReadEnd::kTooManyRecords;
        tell();
        return read;
      }
      if (request.table != nullptr) {
        (*request.table)[records] = reader.ReadRecordSlot();
      } else {
        reader.SkipRecord();
      }
      if (records - told >= kStepsAtOnce) tell();
    }
  } catch (...) {
    tell();
    throw;
  }
  tell();
  if (request.table != nullptr) request.table->set_count(records);
  return read;
}

void WriteHeader(dos::OutputFile& out, Stamp last, long count) {
  out.WriteLine(SignatureToWrite());
  out.WriteLine(console::NumberOut(last.date));
  out.WriteLine(console::NumberOut(last.time));
  out.WriteLine(console::NumberOut(count));
}

bool IsTypedNameRecord(std::string_view record) {
  const std::string_view name = record.substr(0, record.find_last_not_of(' ') + 1);
  return !name.empty() && record.size() <= std::tuple_size_v<Slot> && !dos::BreaksField(name) &&
         std::none_of(name.begin(), name.end(),
                      [](char c) { return IsControlByte(c) || (c >= 'a' && c <= 'z'); });
}

std::string RecordText(std::string_view text) {
  std::string record(text);
  BlankControlBytes(record);
  return record;
}

void WriteRecords(dos::OutputFile& out, std::span<const Slot> records) {
  for (const Slot& record : records) {
    const std::string_view slot = View(record);
    if (std::any_of(slot.begin(), slot.end(), IsControlByte)) {
      out.WriteLine(RecordText(slot));
    } else {
      out.WriteLine(slot);
    }
  }
}

}  // namespace fwgt::datafile
