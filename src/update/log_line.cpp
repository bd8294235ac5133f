#include "update/log_line.h"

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

// The two characters at `at` as a number when both are digits, else -1.
int TwoDigits(std::string_view f, std::size_t at) {
  unsigned tens = static_cast<unsigned char>(f[at]) - unsigned{'0'};
  unsigned ones = static_cast<unsigned char>(f[at + 1]) - unsigned{'0'};
  return tens <= 9 && ones <= 9 ? static_cast<int>(tens * 10 + ones) : -1;
}

// The pairs of characters at a, b and c joined as one number, by the general rule; kept out
// of the usual path below so that it stays short.
[[gnu::noinline]] long JoinedByTheRule(std::string_view f, std::size_t a, std::size_t b,
                                       std::size_t c) {
  const char text[] = {f[a], f[a + 1], f[b], f[b + 1], f[c], f[c + 1]};
  return DigitsValue({text, sizeof text});
}

// Every field of the log is looked at this way, so the usual six digits are read pair by
// pair, and only other text by the general rule.
long JoinedPairs(std::string_view f, std::size_t a, std::size_t b, std::size_t c) {
  int high = TwoDigits(f, a);
  int middle = TwoDigits(f, b);
  int low = TwoDigits(f, c);
  if ((high | middle | low) < 0) return JoinedByTheRule(f, a, b, c);
  return high * 10000L + middle * 100L + low;
}

long DateOf(std::string_view f) { return JoinedPairs(f, 15, 9, 12); }

long TimeOf(std::string_view f) { return JoinedPairs(f, 0, 3, 6); }

}  // namespace

Stamp StampOf(std::string_view f) { return {DateOf(f), TimeOf(f)}; }

long long DayNumber(long date) {
  if (date <= 0) return date;
  return (date / 10000 >= 80 ? 19'000'000LL : 20'000'000LL) + date;
}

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
