#include "console/final_screen.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "console/cp437.h"

namespace fwgt::console {

namespace {

// Collects output in a fixed buffer and hands it to write() in large pieces.
class FdWriter {
 public:
  explicit FdWriter(int fd) : fd_(fd) {}
  ~FdWriter() { Flush(); }

  void Put(const char* text, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
      if (used_ == sizeof buffer_) Flush();
      buffer_[used_++] = text[i];
    }
  }
  void Put(const char* text) {
    std::size_t len = 0;
    while (text[len] != '\0') ++len;
    Put(text, len);
  }

 private:
  void Flush() {
    const char* p = buffer_;
    while (used_ > 0) {
      ssize_t n = write(fd_, p, used_);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // nowhere left to show it
      p += n;
      used_ -= static_cast<std::size_t>(n);
    }
    used_ = 0;
  }

  int fd_;
  char buffer_[4096];
  std::size_t used_ = 0;
};

bool IsPlain(const Cell& cell) { return cell.fg == kLightGrey && cell.bg == kBlack; }

// The screen numbers its colours blue before red; terminals number them red before blue.
constexpr char kAnsiDigit[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

void PutAttributes(FdWriter& out, const Cell& cell, bool colours) {
  if (IsPlain(cell)) {
    out.Put("\x1b[0m");
  } else if (!colours) {
    out.Put("\x1b[0;7m");
  } else if (cell.fg < 8) {
    char sgr[] = "\x1b[0;3f;4bm";
    sgr[5] = kAnsiDigit[cell.fg & 7];
    sgr[8] = kAnsiDigit[cell.bg & 7];
    out.Put(sgr);
  } else {
    char sgr[] = "\x1b[0;1;3f;4bm";
    sgr[7] = kAnsiDigit[cell.fg & 7];
    sgr[10] = kAnsiDigit[cell.bg & 7];
    out.Put(sgr);
  }
}

}  // namespace

void WriteFinalScreen(const Screen& screen, int fd, bool colours) {
  int last = screen.stored_row();
  if (!screen.wrap_pending() && screen.stored_column() == 1) --last;
  FdWriter out(fd);
  for (int row = 1; row <= last; ++row) {
    int end = Screen::kCols;
    while (end > 0 && screen.At(row, end).ch == ' ' && IsPlain(screen.At(row, end))) --end;
    const Cell* shown = nullptr;
    for (int col = 1; col <= end; ++col) {
      const Cell& cell = screen.At(row, col);
      bool same =
          shown && (IsPlain(cell) ? IsPlain(*shown) : cell.fg == shown->fg && cell.bg == shown->bg);
      // Plain text at the start of a row needs no attribute at all.
      if (!same && !(shown == nullptr && IsPlain(cell))) PutAttributes(out, cell, colours);
      shown = &cell;
      char utf8[4];
      out.Put(utf8, EncodeUtf8(Cp437ToUnicode(static_cast<unsigned char>(cell.ch)), utf8));
    }
    if (shown && !IsPlain(*shown)) out.Put("\x1b[0m");
    out.Put("\n");
  }
}

}  // namespace fwgt::console
