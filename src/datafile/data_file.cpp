#include "datafile/data_file.h"

#include <string>

#include "console/number_format.h"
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

void WriteHeader(dos::OutputFile& out, std::string_view signature, Stamp last, long count) {
  out.WriteLine(signature);
  out.WriteLine(console::NumberOut(last.date));
  out.WriteLine(console::NumberOut(last.time));
  out.WriteLine(console::NumberOut(count));
}

void WriteRecords(dos::OutputFile& out, const FilenameTable& table) {
  for (long i = 1; i <= table.count(); ++i) out.WriteLine(View(table[i]));
}

}  // namespace fwgt::datafile
