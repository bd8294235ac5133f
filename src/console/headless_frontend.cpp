#include "console/headless_frontend.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/cp437.h"

namespace fwgt::console {

Key HeadlessFrontend::ReadKey(const Screen& /*screen*/) {
  for (;;) {
    unsigned char byte = 0;
    ssize_t n = read(fd_, &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    // The end of the input and a read error alike mean no key can come.
    if (n <= 0) throw InputExhausted();
    bool after_cr = last_was_cr_;
    last_was_cr_ = byte == '\r';
    if (byte == '\n' && after_cr) continue;  // CR LF is one Enter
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
