#include "update/log_line.h"

#include "console/text.h"

namespace fwgt::update {

namespace {

constexpr std::size_t kShortestField = 30;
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

// Two characters as a number when both are digits, else -1.
int TwoDigits(char tens, char ones) {
  unsigned t = static_cast<unsigned char>(tens) - unsigned{'0'};
  unsigned o = static_cast<unsigned char>(ones) - unsigned{'0'};
  return t <= 9 && o <= 9 ? static_cast<int>(t * 10 + o) : -1;
}

// Three pairs of characters joined as one number, by the general rule; kept out of the
// usual path so that the usual path stays short.
[[gnu::noinline]] long JoinedByTheRule(char a, char b, char c, char d, char e, char f) {
  const char text[] = {a, b, c, d, e, f};
  return DigitsValue({text, sizeof text});
}

// Every field of the log is looked at this way, so the usual six digits are read pair by
// pair, and only other text by the general rule.
long JoinedPairs(char a, char b, char c, char d, char e, char f) {
  int high = TwoDigits(a, b);
  int middle = TwoDigits(c, d);
  int low = TwoDigits(e, f);
  if ((high | middle | low) < 0) return JoinedByTheRule(a, b, c, d, e, f);
  return high * 10000L + middle * 100L + low;
}

long DateOf(std::string_view f) { return JoinedPairs(f[15], f[16], f[9], f[10], f[12], f[13]); }

long TimeOf(std::string_view f) { return JoinedPairs(f[0], f[1], f[3], f[4], f[6], f[7]); }

}  // namespace

Stamp StampOf(std::string_view f) { return {DateOf(f), TimeOf(f)}; }

long long DayNumber(long date) {
  if (date <= 0) return date;
  return (date / 10000 >= 80 ? 19'000'000LL : 20'000'000LL) + date;
}

bool IsDownload(std::string_view field) {
  return field.size() >= kShortestField && field.substr(kActionAt, 7) == "Receive" &&
         field.ends_with("success");
}

bool IsAfter(std::string_view download, const Since& since) {
  long long day = DayNumber(DateOf(download));
  return day > since.day || (day == since.day && TimeOf(download) > since.time);
}

std::string DownloadName(std::string_view field) {
  std::size_t p1 = field.find(' ', kActionAt);
  if (p1 == std::string_view::npos) return {};
  // With no blank after the name, the name runs to the end of the field.
  return console::UpperCase(field.substr(p1 + 1, field.find(' ', p1 + 1) - (p1 + 1)));
}

}  // namespace fwgt::update
