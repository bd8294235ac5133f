#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fwgt::console {

/// Colour numbers of the 16-colour text screen that the program uses.
inline constexpr int kBlack = 0;
inline constexpr int kGreen = 2;
inline constexpr int kLightGrey = 7;

/// One character cell: a code page 437 byte and its colours.
struct Cell {
  char ch = ' ';
  std::uint8_t fg = kLightGrey;
  std::uint8_t bg = kBlack;
  friend bool operator==(const Cell&, const Cell&) = default;
};

/// The 80x25 text screen as a plain value, with the DOS console's writing rules:
/// a text written with a new line that does not fit the rest of the row starts on the next
/// row (unless the cursor is in column 1); a character written into column 80 leaves the
/// cursor pending, so the next character goes to column 1 of the next row and a new line
/// written then moves down only once; writing below row 25 scrolls the screen up.
/// Rows and columns count from 1.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Screen();

  /// Fills the screen with blanks in the current colours and puts the cursor at row 1, column 1.
  void Clear();
  void SetColors(int fg, int bg);
  /// Places the cursor; a pending wrap is dropped.
  void Locate(int row, int col);
  /// Writes text at the cursor with no new line after it.
  void Write(std::string_view text);
  /// Writes text followed by a new line, applying the fit rule first.
  void WriteLine(std::string_view text = {});
  /// Moves the cursor to the given column of the current row (the next row when a wrap is
  /// pending, and the next row too when the cursor is already right of that column).
  /// Nothing is written on the way.
  void MoveToColumn(int col);
  /// Writes a run of n blanks in the current colours.
  void WriteBlanks(int n);
  /// Records that the bell sounded.
  void Bell() { ++bells_; }

  /// The current row as the DOS console reports it: the next row while a wrap is pending.
  int CursorRow() const;
  /// The cursor's column: column 1 while a wrap is pending.
  int CursorColumn() const;
  bool wrap_pending() const { return pending_; }
  /// The cursor's row as stored: while a wrap is pending, the row of the last character.
  int stored_row() const { return row_; }
  /// The cursor's column as stored: while a wrap is pending, 80.
  int stored_column() const { return col_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  int bell_count() const { return bells_; }

  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  /// One row as 80 characters.
  std::string RowText(int row) const;
  /// The whole screen as 25 lines of 80 characters, each ending in '\n'.
  std::string ToText() const;
  /// One row's colours, a letter per cell: '.' for light grey on black, 'g' for black on
  /// green, 'w' for black on light grey, '?' for anything else.
  std::string RowColors(int row) const;
  /// RowColors of all 25 rows, each ending in '\n'.
  std::string ColorText() const;

  friend bool operator==(const Screen&, const Screen&) = default;

 private:
  void Put(char c);
  void LineFeed();

  std::array<std::array<Cell, kCols>, kRows> cells_{};
  int row_ = 1;
  int col_ = 1;
  bool pending_ = false;
  std::uint8_t fg_ = kLightGrey;
  std::uint8_t bg_ = kBlack;
  int bells_ = 0;
};

}  // namespace fwgt::console
