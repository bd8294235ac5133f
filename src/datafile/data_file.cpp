#include "datafile/data_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "console/number_format.h"
#include "shell/constants.h"

namespace fwgt::datafile {

bool IsCompatible(std::string_view signature_line) {
  return signature_line.starts_with(kProductName);
}

std::string SignatureToWrite() { return "FetchwrightCompendium v" + std::string(kVersionText); }

long WholeNumber(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = std::numeric_limits<int>::max();
  return static_cast<long>(std::nearbyint(std::clamp(value, -kLimit, kLimit)));
}

LastEntry ReadLastEntryAndCount(dos::FieldReader& in) {
  LastEntry last;
  last.date = WholeNumber(in.ReadNumber());
  last.time = WholeNumber(in.ReadNumber());
  in.ReadNumber();
  return last;
}

void WriteHeader(dos::OutputFile& out, std::string_view signature, LastEntry last, long count) {
  out.WriteLine(signature);
  out.WriteLine(console::NumberOut(last.date));
  out.WriteLine(console::NumberOut(last.time));
  out.WriteLine(console::NumberOut(count));
}

void WriteRecords(dos::OutputFile& out, const FilenameTable& table) {
  for (long i = 1; i <= table.count(); ++i) out.WriteLine(View(table[i]));
}

}  // namespace fwgt::datafile
