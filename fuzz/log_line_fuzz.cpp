// Any field of a usage log through the rules that pick out a download and its name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "update/log_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view field(reinterpret_cast<const char*>(data), size);
  const fwgt::Stamp last{static_cast<long>(size * 7919 % 991231), static_cast<long>(size % 235959)};
  fwgt::update::DigitsValue(field.substr(0, 6));
  fwgt::DayNumber(fwgt::update::DigitsValue(field.substr(0, 6)));
  if (field.size() >= 17) fwgt::update::StampOf(field);
  if (fwgt::update::IsDownload(field) &&
      fwgt::update::Download(field).IsAfter(fwgt::update::Since(last))) {
    const std::string name = fwgt::update::DownloadName(field);
    if (name.find(' ') != std::string::npos) __builtin_trap();
  }
  return 0;
}
