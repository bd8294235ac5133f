/*
 * Keeps a text screen in memory as a grid of cells, a cursor and the current colours. Write,
 * WriteLine and WriteBlanks put their characters through Put, which after column 80 only sets
 * pending_; the step to the next row, and the scroll on row 25, is left to LineFeed when the next
 * write comes.
 */
#include "console/screen.h"

#include <algorithm>

namespace fwgt::console {

Screen::Screen() { Clear(); }

void Screen::Clear() {
  for (auto& row : cells_) row.fill(Cell{' ', fg_, bg_});
  row_ = 1;
  col_ = 1;
  pending_ = false;
}

void Screen::SetColors(int fg, int bg) {
  fg_ = static_cast<std::uint8_t>(fg);
  bg_ = static_cast<std::uint8_t>(bg);
}

void Screen::Locate(int row, int col) {
  // Kept on the screen so that a wrong position can never write outside the cells.
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
  pending_ = false;
}

void Screen::Write(std::string_view text) {
  for (char c : text) Put(c);
}

// Six characters from column 75 end at 75 + 6 - 1 = 80 and stay; from column 76 they would end at
// 81, so they start on the next row.
void Screen::WriteLine(std::string_view text) {
  // While a wrap is pending the text starts in column 1 of the next row anyway.
  if (!pending_ && col_ > 1 && col_ + static_cast<int>(text.size()) - 1 > kCols) LineFeed();
  Write(text);
  LineFeed();
}

void Screen::MoveToColumn(int col) {
  col = std::clamp(col, 1, kCols);
  // A cursor already at col stays on its row; only one to the right of it, or a pending wrap,
  // moves down.
  if (pending_ || col_ > col) LineFeed();
  col_ = col;
}

void Screen::WriteBlanks(int n) {
  for (int i = 0; i < n; ++i) Put(' ');
}

int Screen::CursorRow() const {
  // On row 25 the pending row is still 25: the screen scrolls when the next character comes.
  return pending_ ? std::min(row_ + 1, kRows) : row_;
}

int Screen::CursorColumn() const { return pending_ ? 1 : col_; }

void Screen::Put(char c) {
  if (pending_) LineFeed();
  // Rows and columns count from 1 but the arrays from 0. row_ and col_ must stay within the
  // screen, as this index is not checked.
  cells_[row_ - 1][col_ - 1] = Cell{c, fg_, bg_};
  if (col_ == kCols) {
    pending_ = true;
  } else {
    ++col_;
  }
}

void Screen::LineFeed() {
  pending_ = false;
  col_ = 1;
  if (row_ < kRows) {
    ++row_;
    return;
  }
  // Each row moves up by one and the top row is lost; row_ stays at 25. The new bottom row takes
  // the colours current now, not those of the row above.
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{' ', fg_, bg_});
}

std::string Screen::RowText(int row) const {
  std::string text;
  text.reserve(kCols);
  // row must be 1 to 25; unlike Locate, this does not clamp it.
  for (const Cell& cell : cells_[row - 1]) text.push_back(cell.ch);
  return text;
}

std::string Screen::ToText() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += RowText(row) + '\n';
  return text;
}

std::string Screen::RowColors(int row) const {
  std::string colors;
  colors.reserve(kCols);
  for (const Cell& cell : cells_[row - 1]) {
    if (cell.fg == kLightGrey && cell.bg == kBlack) {
      colors.push_back('.');
    } else if (cell.fg == kBlack && cell.bg == kGreen) {
      colors.push_back('g');
    } else if (cell.fg == kBlack && cell.bg == kLightGrey) {
      colors.push_back('w');
    } else {
      colors.push_back('?');
    }
  }
  return colors;
}

std::string Screen::ColorText() const {
  std::string text;
  for (int row = 1; row <= kRows; ++row) text += RowColors(row) + '\n';
  return text;
}

}  // namespace fwgt::console
