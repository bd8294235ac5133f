#include "update/log_line.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "console/text.h"

namespace fwgt::update {

namespace {

constexpr std::size_t kActionAt = 19;  // position 20

}  // namespace

long DigitsValue(std::string_view text) {
  long value = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

namespace {

// The pairs of characters at a, b and c joined as one number, by the general rule; kept out
// of the usual path below so that it stays short.
[[gnu::noinline]] long JoinedByTheRule(std::string_view f, std::size_t a, std::size_t b,
                                       std::size_t c) {
  const char text[] = {f[a], f[a + 1], f[b], f[b + 1], f[c], f[c + 1]};
  return DigitsValue({text, sizeof text});
}

// The digit pairs of "hh:mm:ss" or "mm-dd-yy" at `base`, the eight bytes read at once: the
// pairs at 0, 3 and 6 when all six bytes are digits.
std::optional<std::array<int, 3>> PairsOfEight(std::string_view f, std::size_t base) {
  if constexpr (std::endian::native != std::endian::little) return std::nullopt;
  constexpr std::uint64_t kPairBytes = 0xFFFF'00FF'FF00'FFFF;  // bytes 0-1, 3-4 and 6-7
  constexpr std::uint64_t kZeros = 0x3030'3030'3030'3030 & kPairBytes;
  constexpr std::uint64_t kHighNibbles = 0xF0F0'F0F0'F0F0'F0F0;
  std::uint64_t word;
  std::memcpy(&word, f.data() + base, sizeof word);
  word &= kPairBytes;
  // A digit is 0x30 to 0x39: its high nibble is 3, and stays 3 with 6 added.
  if ((word & kHighNibbles) != kZeros ||
      ((word + (0x0606'0606'0606'0606 & kPairBytes)) & kHighNibbles) != kZeros) {
    return std::nullopt;
  }
  // Each byte times ten plus the byte after it: the pairs' values in bytes 0, 3 and 6.
  const std::uint64_t digits = word - kZeros;
  const std::uint64_t pairs = digits * 10 + (digits >> 8);
  return std::array<int, 3>{static_cast<int>(pairs & 0xFF), static_cast<int>(pairs >> 24 & 0xFF),
                            static_cast<int>(pairs >> 48 & 0xFF)};
}

// Every download field of the log is dated, so the usual six digits are read at once, and
// only other text by the general rule.
long DateOf(std::string_view f) {
  if (const auto mdy = PairsOfEight(f, 9)) return (*mdy)[2] * 10000L + (*mdy)[0] * 100L + (*mdy)[1];
  return JoinedByTheRule(f, 15, 9, 12);
}

long TimeOf(std::string_view f) {
  if (const auto hms = PairsOfEight(f, 0)) return (*hms)[0] * 10000L + (*hms)[1] * 100L + (*hms)[2];
  return JoinedByTheRule(f, 0, 3, 6);
}

}  // namespace

Stamp StampOf(std::string_view f) { return {DateOf(f), TimeOf(f)}; }

Download::Download(std::string_view field) : field_(field), day_(DayNumber(DateOf(field))) {}

bool Download::IsAfter(const Since& since) const {
  return day_ > since.day || (day_ == since.day && TimeOf(field_) > since.time);
}

std::string DownloadName(std::string_view field) {
  std::size_t p1 = field.find(' ', kActionAt);
  if (p1 == std::string_view::npos) return {};
  // With no blank after the name, the name runs to the end of the field.
  return console::UpperCase(field.substr(p1 + 1, field.find(' ', p1 + 1) - (p1 + 1)));
}

}  // namespace fwgt::update
