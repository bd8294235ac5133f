/*
 * Loads a data file front to back: the constructor takes the signature line, ReadHeader the three
 * lines after it, and the loop the records, so the calls must keep that order. A foreign signature
 * ends the read before the header is touched.
 */
#include "datafile/data_file_reader.h"

#include "datafile/data_file.h"

namespace fwgt::datafile {

DataFileReader::DataFileReader(dos::Dos& dos, std::string_view file) : in_(dos.OpenInput(file)) {
  compatible_ = IsCompatible(in_.ReadText());
}

Stamp DataFileReader::ReadHeader() { return ReadLastEntryAndCount(in_); }

DataFileRead ReadDataFile(dos::Dos& dos, std::string_view file, const ReadRequest& request,
                          const std::function<void()>& each_record) {
  DataFileRead read;
  DataFileReader reader(dos, file);
  if (!request.any_version && !reader.compatible()) {
    read.end = ReadEnd::kIncompatible;
    return read;
  }
  read.loaded.signature = SignatureToWrite();
  read.loaded.stamp = reader.ReadHeader();
  long& records = read.loaded.records;
  std::string field;
  while (!reader.AtEnd()) {
    // Told before the room check, so the record that finds no room has its step and its count too:
    // three records with room for 2 end at 3.
    if (each_record) each_record();
    if (++records > request.room) {
      read.end = ReadEnd::kTooManyRecords;
      return read;
    }
    reader.ReadRecord(field);
    if (request.table != nullptr) request.table->Store(records, field);
  }
  if (request.table != nullptr) request.table->set_count(records);
  return read;
}

}  // namespace fwgt::datafile
