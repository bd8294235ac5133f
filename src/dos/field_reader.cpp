/*
 * Reads comma- or line-separated text and number fields one after the other, from a descriptor or
 * from a string held in memory. Both sources share one buffer: pos_ is the next unread byte, len_
 * the end of the valid ones, and eof_ says that no more will be read. Peek and Collect refill it
 * when it is used up, and both report a Ctrl-Z as the end of the input. The public reads build on
 * these two and leave pos_ behind the field's separator.
 */
#include "dos/field_reader.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "console/number_format.h"
#include "dos/error.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace fwgt::dos {

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

// A number field: its leading number; one too large for the program is the overflow error.
double ParseNumber(std::string_view text) {
  const std::optional<double> value = console::LeadingNumber(text);
  if (!value) throw Error(code::kOverflow, "number out of range: " + std::string(text));
  return *value;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// What ends a text field that is not in quotes.
struct IsTextFieldEnd {
  bool operator()(char c) const { return c == ',' || IsLineEnd(c) || c == kCtrlZ; }
};

// Looks byte by byte, for the stops of quoted text and numbers. For IsTextFieldEnd the plain
// overload below wins, as a non-template does on an equal match. Both return end when nothing
// stops the run.
template <typename IsStop>
const char* FindStop(const char* begin, const char* end, IsStop is_stop) {
  return std::find_if(begin, end, is_stop);
}

// A usage log of a million lines is read one text field after the other, so the end of such
// a field is looked for sixteen bytes at a time where the processor can, else eight.
const char* FindStop(const char* begin, const char* end, IsTextFieldEnd is_stop) {
#if defined(__SSE2__)
  const __m128i comma = _mm_set1_epi8(',');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrl_z = _mm_set1_epi8(kCtrlZ);
  // Loads whole blocks of sixteen only, so nothing past end is read; the shorter rest falls to the
  // loops below.
  for (; end - begin >= 16; begin += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    __m128i found =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, cr)),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, ctrl_z)));
    // Bit i of the mask stands for byte i: a first stop at byte 5 sets bit 5 as the lowest, giving
    // begin + 5.
    if (int mask = _mm_movemask_epi8(found)) {
      return begin + std::countr_zero(static_cast<unsigned>(mask));
    }
  }
#endif
  // Needs the first byte in memory to be the lowest of the word, since the lowest set bit is taken
  // as the earliest stop.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    // A high bit for each byte equal to c; the lowest one set is always a true match.
    auto matches = [](std::uint64_t word, unsigned char c) {
      // The xor makes a byte equal to c zero, and subtracting one then borrows into its high bit.
      // A borrow can mark a wrong byte only above a true match.
      std::uint64_t x = word ^ (kOnes * c);
      return (x - kOnes) & ~x & kHighs;
    };
    for (; end - begin >= 8; begin += 8) {
      std::uint64_t word;
      std::memcpy(&word, begin, sizeof word);
      std::uint64_t found =
          matches(word, ',') | matches(word, '\r') | matches(word, '\n') | matches(word, kCtrlZ);
      // A comma as the third byte sets bit 23, and 23 / 8 gives offset 2.
      if (found != 0) return begin + std::countr_zero(found) / 8;
    }
  }
  return std::find_if(begin, end, is_stop);
}

}  // namespace

// Takes over fd, which the destructor closes.
FieldReader::FieldReader(int fd, std::string name)
    : fd_(fd), name_(std::move(name)), buf_(kBufferSize) {}

void FieldReader::PastEnd() const {
  throw Error(code::kInputPastEnd, (name_.empty() ? std::string("a file") : name_) +
                                       ": ends before the field being read");
}

FieldReader FieldReader::FromText(std::string text) {
  FieldReader reader;
  reader.buf_.assign(text.begin(), text.end());
  reader.len_ = reader.buf_.size();
  // Keeps Fill from ever calling read: the text is all there is.
  reader.eof_ = true;
  return reader;
}

// The source is left with no descriptor and at its end, so the descriptor is closed once and a
// read from the source finds no data.
FieldReader::FieldReader(FieldReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      buf_(std::move(other.buf_)),
      pos_(std::exchange(other.pos_, 0)),
      len_(std::exchange(other.len_, 0)),
      eof_(std::exchange(other.eof_, true)) {}

FieldReader& FieldReader::operator=(FieldReader&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    buf_ = std::move(other.buf_);
    pos_ = std::exchange(other.pos_, 0);
    len_ = std::exchange(other.len_, 0);
    eof_ = std::exchange(other.eof_, true);
  }
  return *this;
}

FieldReader::~FieldReader() {
  if (fd_ >= 0) ::close(fd_);
}

// Overwrites the buffer, so it may be called only when pos_ has reached len_; unread bytes would
// be lost.
bool FieldReader::Fill() {
  if (eof_) return false;
  pos_ = 0;
  len_ = 0;
  for (;;) {
    ssize_t n = ::read(fd_, buf_.data(), buf_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw HostError(errno, name_.empty() ? std::string("reading a file") : name_);
    if (n == 0) {
      eof_ = true;
      return false;
    }
    len_ = static_cast<std::size_t>(n);
    return true;
  }
}

int FieldReader::Peek() {
  if (pos_ == len_ && !Fill()) return -1;
  // A Ctrl-Z is never consumed, so the file stays ended after it.
  if (buf_[pos_] == kCtrlZ) return -1;
  // Unsigned, so that byte 0xFF reads as 255 and not as the -1 that means the end.
  return static_cast<unsigned char>(buf_[pos_]);
}

int FieldReader::Get() {
  int c = Peek();
  if (c >= 0) ++pos_;
  return c;
}

// Takes CR LF as one line end. Peek refills when needed, so a pair split between two reads still
// counts as one.
void FieldReader::EndField(int c) {
  if (c == '\r' && Peek() == '\n') ++pos_;
}

bool FieldReader::AtEnd() { return Peek() < 0; }

void FieldReader::SkipBlanks() {
  while (Peek() == ' ') ++pos_;
}

void FieldReader::SkipRestOfField() {
  for (;;) {
    int c = Get();
    if (c < 0) return;
    if (c == ',' || IsLineEnd(static_cast<char>(c))) {
      EndField(c);
      return;
    }
  }
}

// Appends runs to out across refills and leaves pos_ on the stop it returns, for the caller to
// consume. Every is_stop must accept Ctrl-Z, or that byte would be copied into the field.
template <typename IsStop>
int FieldReader::Collect(std::string& out, IsStop is_stop) {
  for (;;) {
    if (pos_ == len_ && !Fill()) return -1;
    const char* begin = buf_.data() + pos_;
    const char* end = buf_.data() + len_;
    const char* stop = FindStop(begin, end, is_stop);
    out.append(begin, stop);
    pos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) return *stop == kCtrlZ ? -1 : static_cast<unsigned char>(*stop);
  }
}

std::string FieldReader::ReadText() {
  std::string field;
  ReadText(field);
  return field;
}

void FieldReader::ReadText(std::string& field) {
  // Tested before the blanks are skipped: blanks followed by the end give an empty field, not an
  // error.
  if (AtEnd()) PastEnd();
  SkipBlanks();
  field.clear();
  if (Peek() == '"') {
    ++pos_;
    // Commas and line ends inside quotes belong to the field, and what follows the closing quote
    // is dropped: "A,B" x,C reads as A,B and then C. Without a closing quote the field runs to the
    // end of the input.
    if (Collect(field, [](char c) { return c == '"' || c == kCtrlZ; }) == '"') {
      ++pos_;
      SkipRestOfField();
    }
    return;
  }
  int c = Collect(field, IsTextFieldEnd{});
  if (c >= 0) {
    ++pos_;
    EndField(c);
  }
}

double FieldReader::ReadNumber() {
  if (AtEnd()) PastEnd();
  SkipBlanks();
  std::string text;
  int c = Collect(text, [](char c) { return c == ' ' || c == ',' || IsLineEnd(c) || c == kCtrlZ; });
  // A blank ends the number but not the field: from "12 34,5" this call parses 12 and skips
  // through the comma, so the next field is 5. Skipping comes before parsing, so an overflow error
  // leaves the reader at the next field.
  if (c >= 0) SkipRestOfField();
  return ParseNumber(text);
}

}  // namespace fwgt::dos
