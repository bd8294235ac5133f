#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "console/frontend.h"
#include "console/key.h"
#include "console/screen.h"

namespace fwgt::console {

/// What stands in a line read by NameInput for each letter typed that DOS has no form for: a
/// control byte, which no typed character is, and which no name may hold.
inline constexpr char kNoDosLetter = '\0';

/// The text console the operations write to and read keys from: the screen model, shown
/// through a front end, with single keys, line entry and number entry built on top.
class Console {
 public:
  explicit Console(Frontend& frontend) : frontend_(frontend) {}

  void Cls();
  void Color(int fg, int bg);
  void Locate(int row, int col);
  /// Writes text with no new line.
  void Print(std::string_view text);
  /// Writes text and a new line (with the fit rule of the screen model).
  void PrintLine(std::string_view text = {});
  void MoveToColumn(int col);
  void Blanks(int n);
  /// Blanks a whole row; the cursor stays where it was.
  void BlankRow(int row);
  void Bell();
  int Row() const { return screen_.CursorRow(); }
  int Column() const { return screen_.CursorColumn(); }

  /// Reads one key without echo. A letter DOS has no form for is no key: the bell rings and
  /// the next key is read.
  Key GetKey();
  /// Shows the screen and waits up to `timeout` for a key, reading none (see Frontend).
  KeyWait WaitForKey(std::chrono::milliseconds timeout) {
    return frontend_.WaitForKey(screen_, timeout);
  }
  /// Shows the screen as it stands before the program may have to wait (see Frontend::Show).
  void Show() { frontend_.Show(screen_); }
  /// Puts back a screen kept earlier, cursor and all.
  void ShowScreen(const Screen& screen);
  /// Line entry: writes the prompt exactly as given, lets the user edit one line as a DOS
  /// line and a shell line are edited (the cursor moved with Left, Right, Home, End, Ctrl-A
  /// and Ctrl-E; Backspace, Delete, Ctrl-U, Ctrl-W and Ctrl-K take away; Escape clears the
  /// line; Enter ends it), then moves to the start of the next row. The line is one field:
  /// leading blanks are dropped and a text in double quotes loses its quotes. A comma outside
  /// quotes is refused: "Redo from start" is written on a new row and the prompt is shown
  /// again. A letter DOS has no form for rings the bell and goes into no line.
  std::string LineInput(std::string_view prompt);
  /// Line entry as LineInput, for a name: a letter DOS has no form for rings the bell and
  /// stands in the line as kNoDosLetter (a blank on the screen), for the caller to refuse.
  std::string NameInput(std::string_view prompt);
  /// Number entry: as LineInput, and text that is not a decimal number is refused the same
  /// way. An empty entry gives 0. Fractions are kept for the caller.
  double NumberInput(std::string_view prompt);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

 private:
  /// The line being edited and the editing cursor's place in it.
  struct LineEdit {
    std::string text;
    std::size_t cursor = 0;
  };
  Key ReadKey();
  /// Edits a line; `for_name`: a letter DOS has no form for stands in it (see NameInput).
  std::string EditLine(bool for_name = false);
  std::string FieldInput(std::string_view prompt, bool for_name);
  int CellOfCursor() const;
  /// Shows `after` where `before` stands on the screen, the screen's cursor at its cursor.
  void Redraw(const LineEdit& before, const LineEdit& after);

  Frontend& frontend_;
  Screen screen_;
};

/// Writes a full-width title bar in black on green on the current row: the title centred,
/// the smaller half of the spare blanks in front. The colours return to light grey on black.
void TitleBar(Console& con, std::string_view title);
/// Writes text in black on green (a bar only as wide as the text) at the cursor; the colours
/// return to light grey on black.
void BarText(Console& con, std::string_view text);
/// Writes a header bar in black on light grey across the current row: " FetchwrightCompendium"
/// from column 1 and the title ending in column 80. The colours return to light grey on black.
void HeaderBar(Console& con, std::string_view title);

}  // namespace fwgt::console
