#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dos/field_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fwgt::update {

namespace log_scan_detail {

inline constexpr char kCtrlZ = 0x1A;

inline bool IsStop(char c) { return c == ',' || c == '\r' || c == '\n' || c == kCtrlZ; }

// The bytes a field may not begin with to be split in the buffer: a blank or a quote (the
// general rule skips or follows them) and Ctrl-Z (the end of the file).
inline constexpr auto kLeadsElsewhere = [] {
  std::array<bool, 256> table{};
  table[' '] = table['"'] = table[static_cast<unsigned char>(kCtrlZ)] = true;
  return table;
}();

// Finds the bytes that may end a field, 64 at a time: a bit for each comma and each byte up to
// Ctrl-Z, which takes in the three control stops in one test; the few other control bytes it
// lets through (a tab, a NUL) are passed over by the caller.
class StopFinder {
 public:
  StopFinder(const char* begin, const char* end) : end_(end) { Load(begin); }

  // The first stop at or after `from` (which is not before the last one returned), or the end.
  const char* Next(const char* from) {
    for (;;) {
      while (from - block_ >= 64) Load(block_ + 64);
      const std::uint64_t ahead = bits_ & (~std::uint64_t{0} << (from - block_));
      if (ahead != 0) {
        const char* found = block_ + std::countr_zero(ahead);
        if (IsStop(*found)) return found;
        from = found + 1;
        continue;
      }
      if (end_ - block_ <= 64) return end_;
      from = block_ + 64;
    }
  }

 private:
  // The blocks follow one another from the start of the buffer, each byte tested once.
  void Load(const char* block) {
    block_ = block;
    bits_ = 0;
#if defined(__SSE2__)
    if (end_ - block >= 64) {
      const __m128i comma = _mm_set1_epi8(',');
      const __m128i ctrl_z = _mm_set1_epi8(kCtrlZ);
      auto part = [&](int k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block) + k);
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, ctrl_z), bytes);
        return std::uint64_t{static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(bytes, comma))))};
      };
      bits_ = part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
      return;
    }
#endif
    const std::ptrdiff_t n = std::min<std::ptrdiff_t>(end_ - block, 64);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      if (IsStop(block[i])) bits_ |= std::uint64_t{1} << i;
    }
  }

  const char* block_ = nullptr;
  const char* end_;
  std::uint64_t bits_ = 0;
};

}  // namespace log_scan_detail

/// Reads the text fields of a usage log to its end, the same fields FieldReader::ReadTextView
/// gives one call after the other, but splitting each buffer in one scan: a field that starts
/// with neither a blank nor a quote and ends inside the buffer is split there, and only the
/// others (and those that straddle two buffers) go through the reader's own rule.
///   keep(field)           the line test, made on every field; it should be cheap and inline
///   on_kept(index, field) for each field kept, with its index among the log's fields counted
///                         from 0; false stops the reading
///   begun(n)              told how many fields the reading has begun before anything more is
///                         read from the file; a field is begun once the file is known to hold
///                         it, before it is read (a kept field at `index` is the index+1st)
/// `fields` counts the fields read. Returns false when on_kept stopped the reading.
template <typename Keep, typename OnKept, typename Begun>
bool ScanLogFields(dos::FieldReader& in, long& fields, Keep keep, OnKept on_kept, Begun begun) {
  using log_scan_detail::kCtrlZ;
  constexpr std::size_t kLongest = dos::FieldReader::kLongestField;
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
    log_scan_detail::StopFinder stops(p, last);
    while (p < last && !log_scan_detail::kLeadsElsewhere[static_cast<unsigned char>(*p)]) {
      const char* stop = stops.Next(p);
      if (stop == last || *stop == kCtrlZ) break;
      const std::string_view field(p, std::min(static_cast<std::size_t>(stop - p), kLongest));
      p = stop + 1;
      if (*stop == '\r' && *p == '\n') ++p;
      ++fields;
      if (keep(field) && !on_kept(fields - 1, field)) {
        in.Skip(static_cast<std::size_t>(p - buffer.data()));
        return false;
      }
    }
    in.Skip(static_cast<std::size_t>(p - buffer.data()));
    if (p == end || *p == kCtrlZ) continue;  // the next buffer, or the end of the file
    begun(++fields);
    const std::string_view field = in.ReadTextView(spare);
    if (keep(field) && !on_kept(fields - 1, field)) return false;
  }
}

}  // namespace fwgt::update
