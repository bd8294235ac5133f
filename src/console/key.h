#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fwgt::console {

/// One key press as the program sees it: a byte, or one of the keys that give no character.
class Key {
 public:
  enum class Special {
    kNone,  // an ordinary byte key
    kEnter,
    kEscape,
    kBackspace,
    kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
    kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
    kOther,  // a function, cursor or modified key with no name of its own (Shift-F1, Ctrl-Left)
    kNoDosLetter,  // a letter typed that DOS has no form for (日, →)
  };

  Key() = default;
  static Key Char(unsigned char c);
  static Key Of(Special s);
  /// The key a byte from a terminal or a byte stream stands for: CR and LF are Enter, 27
  /// Escape, 8 and 127 Backspace, every other byte itself.
  static Key FromByte(unsigned char byte);

  bool is_char() const { return special_ == Special::kNone; }
  unsigned char ch() const { return ch_; }
  Special special() const { return special_; }

  /// The key taken as a number: a digit key gives its value, every other key 0.
  int AsNumber() const;
  /// The key taken as a letter in upper case; 0 for keys that are not bytes.
  char AsUpper() const;
  /// What writing the key "as typed" puts on the screen: the byte when it is printable,
  /// nothing for Enter, Escape, control bytes and function or cursor keys.
  std::string Echo() const;
  /// The key in the test and diagnostic notation: a printable byte as itself, "<lt>" for "<",
  /// otherwise "<ret>", "<esc>", "<bs>", "<f1>" ... "<f12>", "<up>", "<down>", "<left>",
  /// "<right>", "<home>", "<end>", "<pgup>", "<pgdn>", "<ins>", "<del>", "<other>", "<nodos>",
  /// "<x07>" for bytes.
  std::string Notation() const;

  friend bool operator==(const Key&, const Key&) = default;

 private:
  unsigned char ch_ = 0;
  Special special_ = Special::kNone;
};

/// Parses a key sequence written in Key::Notation form, e.g. "3<ret>TEL*<ret>".
/// Also accepts "<space>" and "<tab>". Throws std::invalid_argument on an unknown name.
std::vector<Key> ParseKeys(std::string_view notation);

}  // namespace fwgt::console
