#include "console/headless_frontend.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/cp437.h"

namespace fwgt::console {

int HeadlessFrontend::NextByte() {
  if (!pending_.empty()) {
    const auto byte = static_cast<unsigned char>(pending_.front());
    pending_.erase(0, 1);
    return byte;
  }
  for (;;) {
    unsigned char byte = 0;
    ssize_t n = read(fd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    // The end of the input and a read error alike mean no key can come.
    return n <= 0 ? -1 : byte;
  }
}

Key HeadlessFrontend::ReadKey(const Screen& /*screen*/) {
  for (;;) {
    const int byte = NextByte();
    if (byte < 0) throw InputExhausted();
    bool after_cr = last_was_cr_;
    last_was_cr_ = byte == '\r';
    if (byte == '\n' && after_cr) continue;  // CR LF is one Enter
    if (byte >= 0xC2 && byte <= 0xF4) {
      // A script's é comes as the two bytes of UTF-8; a terminal hands it as its DOS letter.
      std::string sequence(1, static_cast<char>(byte));
      const std::size_t length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      while (sequence.size() < length) {
        const int next = NextByte();
        if (next < 0) break;
        sequence += static_cast<char>(next);
        if ((next & 0xC0) != 0x80) break;
      }
      std::string letter = sequence;
      const bool spelled = ToDosLetters(letter);
      if (sequence.size() == length && letter.size() == 1) {
        if (!spelled) return Key::Of(Key::Special::kNoDosLetter);
        return Key::FromByte(static_cast<unsigned char>(letter[0]));
      }
      // No UTF-8: DOS bytes, each a key of its own.
      pending_.insert(0, sequence, 1);
    }
    return Key::FromByte(static_cast<unsigned char>(byte));
  }
}

void HeadlessFrontend::PrintScreen(const Screen& screen, std::FILE* out) {
  int last = Screen::kRows;
  while (last > 0 && screen.RowText(last).find_first_not_of(' ') == std::string::npos) --last;
  for (int row = 1; row <= last; ++row) {
    std::string text = screen.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    std::fputs((Cp437ToUtf8(text) + '\n').c_str(), out);
  }
  std::fflush(out);
}

}  // namespace fwgt::console
