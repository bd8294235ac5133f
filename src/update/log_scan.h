#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "fields/field_reader.h"
#include "fields/field_stops.h"

namespace fwgt::update {

namespace log_scan_detail {

// The bytes a field may not begin with to be split in the buffer: a blank or a quote (the
// general rule skips or follows them).
inline constexpr auto kLeadsElsewhere = [] {
  std::array<bool, 256> table{};
  table[' '] = table['"'] = true;
  return table;
}();

}  // namespace log_scan_detail

/// Reads the text fields of a usage log to its end, the same fields FieldReader::ReadTextView
/// gives one call after the other, but splitting each buffer in one scan: a field that starts
/// with neither a blank nor a quote and ends inside the buffer is split there, and only the
/// others (and those that straddle two buffers) go through the reader's own rule.
///   keep(field, end)      the line test, made on every field with its last characters as it
///                         stood in the file (FieldReader::LastFieldEnd: a field keeps 255
///                         characters, a line may be longer); it should be cheap and inline
///   on_kept(index, field) for each field kept, with its index among the log's fields counted
///                         from 0; false stops the reading
///   begun(n)              told how many fields the reading has begun before anything more is
///                         read from the file; a field is begun once the file is known to hold
///                         it, before it is read (a kept field at `index` is the index+1st)
/// `fields` counts the fields read. Returns false when on_kept stopped the reading.
template <typename Keep, typename OnKept, typename Begun>
[[gnu::noinline]] bool ScanLogFields(fields::FieldReader& in, long& fields, Keep keep, OnKept on_kept, Begun begun) {
  constexpr std::size_t kLongest = fields::FieldReader::kLongestField;
  std::string spare;
  fields = 0;
  for (;;) {
    if (in.Buffered().empty()) begun(fields);
    if (in.AtEnd()) return true;
    const std::string_view buffer = in.Buffered();
    const char* const end = buffer.data() + buffer.size();
    // A stop in the buffer's last byte is left to the general rule: a CR there needs a read to
    // see whether a line feed follows it.
    const char* const last = end - 1;
    const char* p = buffer.data();
    fields::FieldStops stops(p, last);
    while (p < last && !log_scan_detail::kLeadsElsewhere[static_cast<unsigned char>(*p)]) {
      const char* stop = stops.Next(p);
      if (stop == last) break;
      const std::string_view whole(p, static_cast<std::size_t>(stop - p));
      // Cut as substr would cut it, with no bounds check for the compiler to keep out of line.
      const std::string_view field(p, std::min(whole.size(), kLongest));
      p = stop + 1;
      if (*stop == '\r' && *p == '\n') ++p;
      ++fields;
      if (keep(field, whole) && !on_kept(fields - 1, field)) {
        in.Skip(static_cast<std::size_t>(p - buffer.data()));
        return false;
      }
    }
    in.Skip(static_cast<std::size_t>(p - buffer.data()));
    if (p == end) continue;  // the next buffer, or the end of the file
    begun(++fields);
    const std::string_view field = in.ReadTextView(spare);
    if (keep(field, in.LastFieldEnd()) && !on_kept(fields - 1, field)) return false;
  }
}

}  // namespace fwgt::update
