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

// Six characters as a number; the usual six digits without the general rule's loop, since
// every field of the log is looked at this way.
long SixCharacters(const char (&text)[6]) {
  long value = 0;
  bool digits = true;
  for (char c : text) {
    unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    digits &= digit <= 9;
    value = value * 10 + static_cast<long>(digit);
  }
  return digits ? value : DigitsValue({text, 6});
}

long DateOf(std::string_view f) {
  const char date[] = {f[15], f[16], f[9], f[10], f[12], f[13]};
  return SixCharacters(date);
}

long TimeOf(std::string_view f) {
  const char time[] = {f[0], f[1], f[3], f[4], f[6], f[7]};
  return SixCharacters(time);
}

}  // namespace

Stamp StampOf(std::string_view f) { return {DateOf(f), TimeOf(f)}; }

long long DayNumber(long date) {
  if (date <= 0) return date;
  return (date / 10000 >= 80 ? 19'000'000LL : 20'000'000LL) + date;
}

bool IsNewDownload(std::string_view field, Stamp last) {
  if (field.size() < kShortestField) return false;
  if (field.substr(kActionAt, 7) != "Receive" || !field.ends_with("success")) return false;
  long long day = DayNumber(DateOf(field));
  long long last_day = DayNumber(last.date);
  return day > last_day || (day == last_day && TimeOf(field) > last.time);
}

std::string DownloadName(std::string_view field) {
  std::size_t p1 = field.find(' ', kActionAt);
  if (p1 == std::string_view::npos) return {};
  // With no blank after the name, the name runs to the end of the field.
  return console::UpperCase(field.substr(p1 + 1, field.find(' ', p1 + 1) - (p1 + 1)));
}

}  // namespace fwgt::update
