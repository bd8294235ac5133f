// Any bytes read field by field: text and number fields in an order the bytes choose; a text
// field viewed in the buffer must be the field copied.

#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/error.h"
#include "dos/field_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pattern = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fwgt::dos::FieldReader in = fwgt::dos::FieldReader::FromText(text);
  fwgt::dos::FieldReader viewed = fwgt::dos::FieldReader::FromText(text);
  std::string spare;
  try {
    for (int i = 0; !in.AtEnd(); ++i) {
      if ((pattern >> (i % 8)) & 1) {
        in.ReadNumber();
        viewed.ReadNumber();
      } else if (in.ReadText() != viewed.ReadTextView(spare)) {
        __builtin_trap();
      }
    }
    in.ReadText();  // past the end: error 62
    __builtin_trap();
  } catch (const fwgt::dos::Error&) {
  }
  return 0;
}
