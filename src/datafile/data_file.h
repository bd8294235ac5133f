#pragma once

#include <string_view>

#include "datafile/filename_table.h"
#include "dos/field_reader.h"
#include "dos/output_file.h"

namespace fwgt::datafile {

/// True when a data file's first line marks it as one of ours: it begins with the product
/// name, case for case. The version after it is not examined.
bool IsCompatible(std::string_view signature_line);

/// The signature line every data file is written with.
std::string SignatureToWrite();

/// Lines 2 to 4 of a data file after its signature line: the last-entry date and time.
struct LastEntry {
  long date = 0;
  long time = 0;
};

/// Reads the date and time number fields and the record count (which no reader believes).
LastEntry ReadLastEntryAndCount(dos::FieldReader& in);

/// A number field as the whole number the program keeps; text beyond the range reads as
/// the nearest number in it.
long WholeNumber(double value);

/// Writes lines 1 to 4: the signature, the date, the time and the record count.
void WriteHeader(dos::OutputFile& out, std::string_view signature, LastEntry last, long count);

/// Writes slots 1 to the record count, each as its 12-character field.
void WriteRecords(dos::OutputFile& out, const FilenameTable& table);

}  // namespace fwgt::datafile
