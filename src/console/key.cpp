/*
 * Turns key presses into values and moves them to and from a text notation. A key holds either a
 * byte or a special kind, and the kind decides which one counts. Bytes read from input enter
 * through FromByte, which folds the control codes for Enter, Escape and Backspace into special
 * kinds. ParseKeys builds keys from notation without that folding, and Notation writes them back
 * using the same name table.
 */
#include "console/key.h"

#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "console/text.h"

namespace fwgt::console {

namespace {

// One table serves both directions, so a key written by Notation always parses back.
constexpr std::array<std::pair<std::string_view, Key::Special>, 27> kNames{{
    {"ret", Key::Special::kEnter},     {"esc", Key::Special::kEscape},
    {"bs", Key::Special::kBackspace},  {"f1", Key::Special::kF1},
    {"f2", Key::Special::kF2},         {"f3", Key::Special::kF3},
    {"f4", Key::Special::kF4},         {"f5", Key::Special::kF5},
    {"f6", Key::Special::kF6},         {"f7", Key::Special::kF7},
    {"f8", Key::Special::kF8},         {"f9", Key::Special::kF9},
    {"f10", Key::Special::kF10},       {"f11", Key::Special::kF11},
    {"f12", Key::Special::kF12},       {"up", Key::Special::kUp},
    {"down", Key::Special::kDown},     {"left", Key::Special::kLeft},
    {"right", Key::Special::kRight},   {"home", Key::Special::kHome},
    {"end", Key::Special::kEnd},       {"pgup", Key::Special::kPageUp},
    {"pgdn", Key::Special::kPageDown}, {"ins", Key::Special::kInsert},
    {"del", Key::Special::kDelete},    {"other", Key::Special::kOther},
    {"nodos", Key::Special::kNoDosLetter},
}};

bool IsAsciiPrintable(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// Letter case is ignored, so "F1" and "f1" are the same key. An empty name, as in "<>", matches
// nothing and throws.
Key ParseName(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [text, special] : kNames) {
    if (lower == text) return Key::Of(special);
  }
  if (lower == "lt") return Key::Char('<');
  if (lower == "space") return Key::Char(' ');
  if (lower == "tab") return Key::Char('\t');
  if (lower.size() == 3 && lower[0] == 'x') {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(lower.data() + 1, lower.data() + 3, value, 16);
    // The end check rejects a half-read number: "x4g" parses the 4 without error but stops at the
    // g.
    if (ec == std::errc() && end == lower.data() + 3)
      return Key::Char(static_cast<unsigned char>(value));
  }
  throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}

}  // namespace

// The byte is kept as given, so Char('\r') is not equal to Of(kEnter).
Key Key::Char(unsigned char c) {
  Key k;
  k.ch_ = c;
  return k;
}

Key Key::Of(Special s) {
  Key k;
  k.special_ = s;
  return k;
}

Key Key::FromByte(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return Of(Special::kEnter);
    case 27:
      return Of(Special::kEscape);
    case 8:
    case 127:
      return Of(Special::kBackspace);
    default:
      return Char(byte);
  }
}

// The digit 0 and a key that is no digit both give 0; a caller that must tell them apart has to
// look at ch().
int Key::AsNumber() const {
  if (is_char() && ch_ >= '0' && ch_ <= '9') return ch_ - '0';
  return 0;
}

char Key::AsUpper() const {
  if (!is_char()) return 0;
  return UpperCase(static_cast<char>(ch_));
}

std::string Key::Echo() const {
  // Bytes from 128 up are code page 437 glyphs, so they are printable too.
  if (is_char() && ch_ >= 0x20 && ch_ != 0x7f) return std::string(1, static_cast<char>(ch_));
  return {};
}

std::string Key::Notation() const {
  if (!is_char()) {
    for (const auto& [text, special] : kNames) {
      // A special kind without an entry in kNames would fall through and be written as "<x00>",
      // its unused byte, so each new kind needs a name there.
      if (special == special_) return std::string("<").append(text) + ">";
    }
  }
  if (ch_ == '<') return "<lt>";
  if (IsAsciiPrintable(ch_)) return std::string(1, static_cast<char>(ch_));
  constexpr char kHex[] = "0123456789abcdef";
  // The high four bits come first: 0x82 gives "<x82>".
  return std::string{'<', 'x', kHex[ch_ >> 4], kHex[ch_ & 0xf], '>'};
}

std::vector<Key> ParseKeys(std::string_view notation) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < notation.size();) {
    if (notation[i] != '<') {
      keys.push_back(Key::Char(static_cast<unsigned char>(notation[i])));
      ++i;
      continue;
    }
    std::size_t close = notation.find('>', i + 1);
    if (close == std::string_view::npos) {
      throw std::invalid_argument("unclosed key name in \"" + std::string(notation) + "\"");
    }
    // In "3<ret>" the name opens at 1 and closes at 5, so the three characters from 2 are looked
    // up and reading goes on at 6.
    keys.push_back(ParseName(notation.substr(i + 1, close - i - 1)));
    i = close + 1;
  }
  return keys;
}

}  // namespace fwgt::console
