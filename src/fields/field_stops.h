#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fwgt::fields {

/// What ends a text field that is not in quotes inside the bytes: a comma or a line end.
inline bool IsTextFieldEnd(char c) { return c == ',' || c == '\r' || c == '\n'; }

/// Finds the bytes that end a text field (IsTextFieldEnd) in [begin, end), 64 at a time: a bit
/// for each comma and each byte up to CR, which takes in both line ends in one test; the few
/// other control bytes it lets through (a tab, a NUL) are passed over here. A usage log of a
/// million lines is read one field after the other, so this is its hot loop.
class FieldStops {
 public:
  FieldStops(const char* begin, const char* end) : end_(end) { Load(begin); }

  /// The first stop at or after `from` (which is not before the last one returned), or end.
  const char* Next(const char* from) {
    for (;;) {
      while (from - block_ >= 64) Load(block_ + 64);
      const std::uint64_t ahead = bits_ & (~std::uint64_t{0} << (from - block_));
      if (ahead != 0) {
        const char* found = block_ + std::countr_zero(ahead);
        if (IsTextFieldEnd(*found)) return found;
        from = found + 1;
        continue;
      }
      if (end_ - block_ <= 64) return end_;
      from = block_ + 64;
    }
  }

 private:
  // The blocks follow one another from `begin`, each byte tested once.
  void Load(const char* block) {
    block_ = block;
    bits_ = 0;
#if defined(__SSE2__)
    if (end_ - block >= 64) {
      const __m128i comma = _mm_set1_epi8(',');
      const __m128i cr = _mm_set1_epi8('\r');
      auto part = [&](int k) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block) + k);
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, cr), bytes);
        return std::uint64_t{static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(bytes, comma))))};
      };
      bits_ = part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
      return;
    }
#endif
    const std::ptrdiff_t n = std::min<std::ptrdiff_t>(end_ - block, 64);
    for (std::ptrdiff_t i = 0; i < n; ++i) {
      if (IsTextFieldEnd(block[i])) bits_ |= std::uint64_t{1} << i;
    }
  }

  const char* block_ = nullptr;
  const char* end_;
  std::uint64_t bits_ = 0;
};

}  // namespace fwgt::fields
