/*
 * Reads fields separated by commas and line ends from a file or from a text in memory, one buffer
 * at a time. The field reads look ahead with Peek and gather bytes with Collect; both call Fill
 * once pos_ reaches len_, and Fill alone reads from the host. Ctrl-Z bytes that end a read are
 * held back until later bytes show that they belong to a field, or the end of the file shows that
 * they were padding. The view reads try the buffer first and fall back on the copying path.
 */
#include "fields/field_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "dos/dos_text.h"
#include "dos/error.h"
#include "fields/field_stops.h"

namespace fwgt::fields {

namespace {

// A number field: its leading number; one too large for the program is the overflow error.
double ParseNumber(std::string_view text) {
  const std::optional<double> value = dos::LeadingNumber(text);
  if (!value) throw dos::Error(dos::code::kOverflow, "number out of range: " + std::string(text));
  return *value;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The byte a DOS editor pads the end of a text file with.
constexpr char kCtrlZ = 0x1A;

// How many of the n bytes come before the run of Ctrl-Z bytes they end with.
std::size_t BeforeTrailingCtrlZ(const char* bytes, std::size_t n) {
  while (n > 0 && bytes[n - 1] == kCtrlZ) --n;
  return n;
}

// What ends a text field that is not in quotes.
struct IsUnquotedEnd {
  bool operator()(char c) const { return IsTextFieldEnd(c); }
};

template <typename IsStop>
const char* FindStop(const char* begin, const char* end, IsStop is_stop) {
  return std::find_if(begin, end, is_stop);
}

// Overload resolution prefers this plain function to the template, so Collect gets the FieldStops
// search just by passing an IsUnquotedEnd.
const char* FindStop(const char* begin, const char* end, IsUnquotedEnd) {
  return FieldStops(begin, end).Next(begin);
}

}  // namespace

FieldReader::FieldReader(files::FileSystem& host, files::UniqueFd fd, std::string name,
                         std::size_t buffer_size)
    : host_(&host),
      fd_(std::move(fd)),
      name_(std::move(name)),
      buf_(std::make_unique_for_overwrite<char[]>(buffer_size)),
      size_(buffer_size) {}

FieldReader::FieldReader(dos::InputFile file, std::size_t buffer_size)
    : FieldReader(*file.host, std::move(file.fd), std::move(file.name), buffer_size) {}

void FieldReader::PastEnd() const {
  throw dos::Error(dos::code::kInputPastEnd, (name_.empty() ? std::string("a file") : name_) +
                                       ": ends before the field being read");
}

FieldReader FieldReader::FromText(std::string text) {
  FieldReader reader;
  reader.buf_ = std::make_unique_for_overwrite<char[]>(text.size());
  std::memcpy(reader.buf_.get(), text.data(), text.size());
  reader.size_ = text.size();
  reader.len_ = BeforeTrailingCtrlZ(text.data(), text.size());
  // The whole text is in the buffer, so Fill must never turn to the host, which this reader does
  // not have.
  reader.eof_ = true;
  return reader;
}

FieldReader::FieldReader(FieldReader&& other) noexcept
    : host_(other.host_),
      fd_(std::move(other.fd_)),
      name_(std::move(other.name_)),
      buf_(std::move(other.buf_)),
      size_(std::exchange(other.size_, 0)),
      pos_(std::exchange(other.pos_, 0)),
      len_(std::exchange(other.len_, 0)),
      eof_(std::exchange(other.eof_, true)),
      held_ctrl_z_(std::exchange(other.held_ctrl_z_, 0)),
      after_held_(std::move(other.after_held_)),
      before_read_(std::move(other.before_read_)) {}

FieldReader& FieldReader::operator=(FieldReader&& other) noexcept {
  if (this != &other) {
    host_ = other.host_;
    fd_ = std::move(other.fd_);
    name_ = std::move(other.name_);
    buf_ = std::move(other.buf_);
    size_ = std::exchange(other.size_, 0);
    pos_ = std::exchange(other.pos_, 0);
    len_ = std::exchange(other.len_, 0);
    eof_ = std::exchange(other.eof_, true);
    held_ctrl_z_ = std::exchange(other.held_ctrl_z_, 0);
    after_held_ = std::move(other.after_held_);
    before_read_ = std::move(other.before_read_);
  }
  return *this;
}

// Expects n fresh bytes at the start of the buffer. For "ab" and two Ctrl-Z bytes, len_ becomes 2
// and held_ctrl_z_ 2.
void FieldReader::Take(std::size_t n) {
  len_ = BeforeTrailingCtrlZ(buf_.get(), n);
  held_ctrl_z_ = n - len_;
}

// Call only when the buffer is used up, since its bytes are overwritten. True means at least one
// byte waits at pos_; false means the end, which is final.
bool FieldReader::Fill() {
  if (eof_) return false;
  pos_ = 0;
  len_ = 0;
  for (;;) {
    // More came after held Ctrl-Z bytes, so they are bytes of a field: they come first.
    if (!after_held_.empty()) {
      if (held_ctrl_z_ > 0) {
        // A run longer than the buffer goes out in pieces: 5 held bytes with a buffer of 4 give 4,
        // then 1, and only then the bytes in after_held_.
        len_ = std::min(held_ctrl_z_, size_);
        std::memset(buf_.get(), kCtrlZ, len_);
        held_ctrl_z_ -= len_;
        return true;
      }
      const std::size_t n = after_held_.size();
      // This fits, because after_held_ came from a single read of at most size_ bytes.
      std::memcpy(buf_.get(), after_held_.data(), n);
      after_held_.clear();
      Take(n);  // begins with a byte that is no Ctrl-Z
      return true;
    }
    if (before_read_) before_read_();
    const ssize_t n = host_->Read(fd_.get(), buf_.get(), size_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw dos::HostError(errno, name_.empty() ? std::string("reading a file") : name_);
    if (n == 0) {
      eof_ = true;  // the Ctrl-Z bytes held, if any, were the padding
      held_ctrl_z_ = 0;
      return false;
    }
    const char* const got = buf_.get();
    const std::size_t size = static_cast<std::size_t>(n);
    if (held_ctrl_z_ > 0) {
      const std::size_t ctrl_z = static_cast<std::size_t>(
          std::find_if(got, got + size, [](char c) { return c != kCtrlZ; }) - got);
      // If the whole read was Ctrl-Z, after_held_ stays empty and the loop reads on with a longer
      // run held.
      held_ctrl_z_ += ctrl_z;
      after_held_.assign(got + ctrl_z, size - ctrl_z);
      continue;
    }
    Take(size);
    if (len_ > 0) return true;
  }
}

int FieldReader::Peek() {
  if (pos_ == len_ && !Fill()) return -1;
  // The cast keeps byte 0xFF apart from the -1 that means the end.
  return static_cast<unsigned char>(buf_[pos_]);
}

int FieldReader::Get() {
  int c = Peek();
  if (c >= 0) ++pos_;
  return c;
}

// Expects c to be consumed already. CR LF counts as one line end, and the Peek may refill the
// buffer when the two fall in different reads.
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

void FieldReader::NoteField(const char* bytes, std::size_t n) {
  if (n >= kEndKept) {
    std::memcpy(field_end_, bytes + n - kEndKept, kEndKept);
    field_end_size_ = kEndKept;
    return;
  }
  // The end kept so far, less what the new bytes push out, then the new bytes.
  const std::size_t stay = std::min(field_end_size_, kEndKept - n);
  // The ranges can overlap, hence memmove. If kEndKept were 4, "abc" followed by "de" would keep
  // "bc" and end as "bcde".
  std::memmove(field_end_, field_end_ + field_end_size_ - stay, stay);
  std::memcpy(field_end_ + stay, bytes, n);
  field_end_size_ = stay + n;
}

// Appends to out up to the stopping byte, which is returned but left unread for the caller to step
// over; -1 means that the input ended first.
template <typename IsStop>
int FieldReader::Collect(std::string& out, IsStop is_stop) {
  for (;;) {
    if (pos_ == len_ && !Fill()) return -1;
    const char* begin = buf_.get() + pos_;
    const char* end = buf_.get() + len_;
    const char* stop = FindStop(begin, end, is_stop);
    // Bytes beyond kLongestField are read and dropped, so the next field still starts in the right
    // place. The inner min keeps the subtraction from wrapping when out is already longer.
    const std::size_t room = kLongestField - std::min(out.size(), kLongestField);
    out.append(begin, std::min(static_cast<std::size_t>(stop - begin), room));
    NoteField(begin, static_cast<std::size_t>(stop - begin));
    pos_ += static_cast<std::size_t>(stop - begin);
    if (stop != end) return static_cast<unsigned char>(*stop);
  }
}

std::string FieldReader::ReadText() {
  std::string field;
  ReadText(field);
  return field;
}

void FieldReader::ReadText(std::string& field) { ReadTextField(field, false); }

void FieldReader::ReadLineText(std::string& field) { ReadTextField(field, true); }

void FieldReader::ReadLine(std::string& line) {
  if (AtEnd()) PastEnd();
  line.clear();
  const int c = Collect(line, IsLineEnd);
  if (c >= 0) {
    ++pos_;
    EndField(c);
  }
}

void FieldReader::ReadTextField(std::string& field, bool quote_ends_at_line_end) {
  // Tested before the blanks are skipped, so blanks alone at the end of the input give an empty
  // field, not an error.
  if (AtEnd()) PastEnd();
  SkipBlanks();
  field.clear();
  field_end_size_ = 0;
  if (Peek() == '"') {
    ++pos_;
    const int c = Collect(field, [quote_ends_at_line_end](char c) {
      return c == '"' || (quote_ends_at_line_end && IsLineEnd(c));
    });
    if (c == '"') {
      ++pos_;
      // Text between the closing quote and the separator is dropped: "ab"cd, gives ab.
      SkipRestOfField();
    } else if (c >= 0) {
      ++pos_;
      EndField(c);
    }
    return;
  }
  int c = Collect(field, IsUnquotedEnd{});
  if (c >= 0) {
    ++pos_;
    EndField(c);
  }
}

std::string_view FieldReader::ReadTextView(std::string& spare) {
  return ReadTextFieldView(spare, false);
}

std::string_view FieldReader::ReadLineTextView(std::string& spare) {
  return ReadTextFieldView(spare, true);
}

// The view points into the buffer or into spare, so it holds only until the next read from this
// reader or change to spare.
std::string_view FieldReader::ReadTextFieldView(std::string& spare, bool quote_ends_at_line_end) {
  // The usual field starts with neither a blank nor a quote and ends at a comma or line end
  // inside the buffer; a CR at the buffer's end needs a read to see a line feed after it.
  if (pos_ < len_) {
    const char* begin = buf_.get() + pos_;
    const char* end = buf_.get() + len_;
    if (*begin != ' ' && *begin != '"') {
      const char* stop = FindStop(begin, end, IsUnquotedEnd{});
      // Nothing has been consumed yet, so the slow path below can start again from the same pos_.
      if (stop != end && !(*stop == '\r' && stop + 1 == end)) {
        pos_ = static_cast<std::size_t>(stop - buf_.get()) + 1;
        if (*stop == '\r' && *(stop + 1) == '\n') ++pos_;
        field_end_size_ = 0;
        NoteField(begin, static_cast<std::size_t>(stop - begin));
        return {begin, std::min(stop, begin + kLongestField)};
      }
    }
  }
  ReadTextField(spare, quote_ends_at_line_end);
  return spare;
}

double FieldReader::ReadNumber() {
  if (AtEnd()) PastEnd();
  SkipBlanks();
  std::string text;
  int c = Collect(text, [](char c) { return c == ' ' || c == ',' || IsLineEnd(c); });
  // The stopping byte is still unread, so this drops the rest through the separator: "12 34,5"
  // gives 12, and the next field is 5.
  if (c >= 0) SkipRestOfField();
  return ParseNumber(text);
}

std::optional<files::FileVersion> FieldReader::Version() const {
  struct stat st {};
  // The descriptor is tested first, so a reader made from text never reaches host_.
  if (!fd_.valid() || host_->FileStat(fd_.get(), st) != 0 || !S_ISREG(st.st_mode)) {
    return std::nullopt;
  }
  return files::VersionOfStat(st);
}

}  // namespace fwgt::fields
