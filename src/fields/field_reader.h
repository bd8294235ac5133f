#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/input_file.h"
#include "files/file_system.h"
#include "files/file_version.h"
#include "files/unique_fd.h"

namespace fwgt::fields {

/// Reads a DOS text file field by field, over a buffered stream:
/// (1) leading blanks are skipped; (2) a field beginning with a double quote runs to the next
/// double quote, and what follows the closing quote is skipped up to a comma or the line end;
/// (3) any other text field runs up to the next comma or line end, or the end of the file,
/// trailing blanks kept; (4) a number field runs up to the next blank, comma or line end and
/// the rest of its line up to the next comma or line end is skipped.
/// A line ends at CR, CR LF or a lone LF (files that went through Unix tools); the comma or
/// line end that ends a field is consumed. A run of Ctrl-Z bytes that goes on to the end of
/// the file (a DOS editor's padding) ends it; a Ctrl-Z anywhere else is a byte of its field.
/// A field keeps at most 255 characters, the longest string DOS holds; the rest of it is
/// read and dropped, so a line that never ends takes no more memory than a short one.
/// Reading when no data is left raises run-time error 62.
class FieldReader {
 public:
  static constexpr std::size_t kBufferSize = 256 * 1024;
  static constexpr std::size_t kLongestField = 255;
  /// How many of a field's last characters LastFieldEnd keeps.
  static constexpr std::size_t kEndKept = 8;

  /// Reads from an open file descriptor through `host`, closing it when destroyed, in reads
  /// of `buffer_size` bytes; the name goes into the detail of its errors.
  FieldReader(files::FileSystem& host, files::UniqueFd fd, std::string name = {},
              std::size_t buffer_size = kBufferSize);
  /// Reads a file the DOS layer opened.
  explicit FieldReader(dos::InputFile file, std::size_t buffer_size = kBufferSize);
  /// Reads from text held in memory (for tests and small captures).
  static FieldReader FromText(std::string text);
  FieldReader(FieldReader&&) noexcept;
  FieldReader& operator=(FieldReader&&) noexcept;
  FieldReader(const FieldReader&) = delete;
  FieldReader& operator=(const FieldReader&) = delete;

  /// True when the file has no data left (its end, or the Ctrl-Z bytes that pad it, is next).
  bool AtEnd();
  /// Reads one text field.
  std::string ReadText();
  /// Reads one text field into `field`, reusing its storage (for a long file read field by
  /// field, such as the usage log).
  void ReadText(std::string& field);
  /// Reads one text field of a file whose every field ends with its line (a data file's
  /// record): as ReadText, but a quoted field also ends at the line's end, so a stray quote
  /// never runs on through the lines after it.
  void ReadLineText(std::string& field);
  /// Reads one whole line as it stands, up to its line end (consumed): no blank skipped, and
  /// neither a comma nor a quote read as a field's end. For a file each of whose lines is
  /// tested whole (the hand-over file), where a line another program wrote must not pass
  /// for two fields or for a quoted one.
  void ReadLine(std::string& line);
  /// Reads one text field and returns a view of it, valid until the next call on this reader.
  /// A field that lies whole in the read buffer is not copied; any other goes through
  /// `spare`. For a long file whose fields are mostly looked at and dropped (the usage log).
  std::string_view ReadTextView(std::string& spare);
  /// ReadLineText as ReadTextView reads: a view of the field, copied into `spare` only when
  /// it does not lie whole in the read buffer. For a data file's records.
  std::string_view ReadLineTextView(std::string& spare);
  /// Reads one number field. Text that is not a number reads as the number its leading
  /// digits make, 0 when there are none.
  double ReadNumber();
  /// The bytes read from the file and not yet taken, without reading more (empty when the
  /// buffer is used up: AtEnd reads on). For a reader that splits the buffer into fields
  /// itself, by the rules above, and then takes what it split with Skip.
  std::string_view Buffered() const { return {buf_.get() + pos_, len_ - pos_}; }
  /// Takes `n` bytes of Buffered().
  void Skip(std::size_t n) { pos_ += n; }
  /// The version of the file being read; none for text held in memory or a file that is not
  /// a regular file.
  std::optional<files::FileVersion> Version() const;
  /// The last characters (up to kEndKept) of the text field read last, as it stood in the file
  /// before its cut to 255: a long usage-log line is a download or not by its own end. Valid
  /// until the next read.
  std::string_view LastFieldEnd() const { return {field_end_, field_end_size_}; }
  /// Called before each read of the file's bytes, where a slow disk (a network or USB one)
  /// keeps the program waiting: a screen that tells how far a read has come is shown there.
  void set_before_read(std::function<void()> hook) { before_read_ = std::move(hook); }

 private:
  FieldReader() = default;
  int Peek();  // next byte, or -1 at the end
  int Get();
  bool Fill();
  // Puts n bytes just read into the buffer as its data, less a run of Ctrl-Z at their end,
  // which is held back until what follows it is known.
  void Take(std::size_t n);
  void EndField(int c);  // consumes the line feed after a CR
  void SkipBlanks();
  void SkipRestOfField();  // up to and including the next comma or line end
  void ReadTextField(std::string& field, bool quote_ends_at_line_end);
  std::string_view ReadTextFieldView(std::string& spare, bool quote_ends_at_line_end);
  // Appends bytes up to the first for which is_stop holds, which is left unread; returns it,
  // or -1 at the end of the file.
  template <typename IsStop>
  int Collect(std::string& out, IsStop is_stop);

  [[noreturn]] void PastEnd() const;
  // Notes n more bytes of the field being read, from `bytes`, for LastFieldEnd.
  void NoteField(const char* bytes, std::size_t n);

  files::FileSystem* host_ = nullptr;  // none for text held in memory
  files::UniqueFd fd_;
  std::string name_;
  std::unique_ptr<char[]> buf_;  // left as it comes: every byte used is read into it first
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
  // Ctrl-Z bytes read and not yet in the buffer: the file's padding, unless more follows.
  std::size_t held_ctrl_z_ = 0;
  // Bytes read after held Ctrl-Z bytes, to come once those are in the buffer.
  std::string after_held_;
  char field_end_[kEndKept] = {};
  std::size_t field_end_size_ = 0;
  std::function<void()> before_read_;
};

}  // namespace fwgt::fields
