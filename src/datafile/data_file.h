#pragma once

#include <string_view>

#include "dos/field_reader.h"
#include "dos/output_file.h"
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
Stamp ReadLastEntryAndCount(dos::FieldReader& in);

/// Writes lines 1 to 4: the signature, the date, the time and the record count.
void WriteHeader(dos::OutputFile& out, std::string_view signature, Stamp last, long count);

/// Writes slots 1 to the record count, each as its 12-character field.
void WriteRecords(dos::OutputFile& out, const FilenameTable& table);

}  // namespace fwgt::datafile
