// Any bytes read field by field: text and number fields in an order the bytes choose; a text
// field viewed in the buffer must be the field copied. The same bytes split by the usage
// log's scan of each buffer, in reads of a size the bytes choose, must give the same fields.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dos/error.h"
#include "fields/field_reader.h"
#include "files/unique_fd.h"
#include "update/log_scan.h"

namespace {

// The text fields one after the other by the reader's own rule.
std::vector<std::string> FieldsOneByOne(const std::string& text) {
  fwgt::fields::FieldReader in = fwgt::fields::FieldReader::FromText(text);
  std::vector<std::string> fields;
  while (!in.AtEnd()) fields.push_back(in.ReadText());
  return fields;
}

// The log's scan over a file holding `text`, read `buffer_size` bytes at a time.
void CheckScan(const std::string& text, std::size_t buffer_size) {
  fwgt::files::UniqueFd fd(::memfd_create("log", 0));
  if (!fd.valid() ||
      ::write(fd.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::lseek(fd.get(), 0, SEEK_SET) != 0) {
    return;
  }
  fwgt::files::RealFileSystem host;
  fwgt::fields::FieldReader in(host, std::move(fd), "", buffer_size);
  const std::vector<std::string> expected = FieldsOneByOne(text);
  std::size_t next = 0;
  long fields = 0;
  long begun = 0;
  const bool read_through = fwgt::update::ScanLogFields(
      in, fields, [](std::string_view, std::string_view) { return true; },
      [&](long index, std::string_view field) {
        if (static_cast<std::size_t>(index) != next || next >= expected.size() ||
            expected[next] != field || begun > index + 1) {
          __builtin_trap();
        }
        ++next;
        return true;
      },
      [&](long n) {
        if (n < begun) __builtin_trap();
        begun = n;
      });
  if (!read_through || next != expected.size() || fields != static_cast<long>(next)) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t pattern = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  fwgt::fields::FieldReader in = fwgt::fields::FieldReader::FromText(text);
  fwgt::fields::FieldReader viewed = fwgt::fields::FieldReader::FromText(text);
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
  CheckScan(text, 1 + pattern % 128);
  CheckScan(text, fwgt::fields::FieldReader::kBufferSize);
  return 0;
}
