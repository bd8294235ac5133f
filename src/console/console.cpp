#include "console/console.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace fwgt::console {

namespace {

// Line entry holds at most this many characters, as the DOS line editor did.
constexpr std::size_t kMaxLine = 255;

// The typed line taken as one field; nothing when it holds a comma outside quotes or text
// after a closing quote, which the user must type again.
std::optional<std::string> OneField(std::string_view line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string();
  line.remove_prefix(start);
  if (line.front() != '"') {
    if (line.find(',') != std::string_view::npos) return std::nullopt;
    return std::string(line);
  }
  std::size_t close = line.find('"', 1);
  if (close == std::string_view::npos) return std::string(line.substr(1));
  if (line.find_first_not_of(' ', close + 1) != std::string_view::npos) return std::nullopt;
  return std::string(line.substr(1, close - 1));
}

// A decimal number with an optional sign and fraction, blanks around it allowed; an empty
// text is 0.
std::optional<double> DecimalNumber(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0.0;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  auto all_digits = [](std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!all_digits(whole) || !all_digits(fraction) || whole.size() + fraction.size() == 0) {
    return std::nullopt;
  }
  // from_chars, unlike strtod, ignores the locale's decimal point.
  double value = 0;
  auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

void Console::Cls() {
  screen_.Clear();
  frontend_.Changed(screen_);
}

void Console::Color(int fg, int bg) { screen_.SetColors(fg, bg); }

void Console::Locate(int row, int col) {
  screen_.Locate(row, col);
  frontend_.Changed(screen_);
}

void Console::Print(std::string_view text) {
  screen_.Write(text);
  frontend_.Changed(screen_);
}

void Console::PrintLine(std::string_view text) {
  screen_.WriteLine(text);
  frontend_.Changed(screen_);
}

void Console::MoveToColumn(int col) {
  screen_.MoveToColumn(col);
  frontend_.Changed(screen_);
}

void Console::Blanks(int n) {
  screen_.WriteBlanks(n);
  frontend_.Changed(screen_);
}

void Console::BlankRow(int row) {
  const int cursor_row = Row();
  const int cursor_column = Column();
  Locate(row, 1);
  Blanks(Screen::kCols);
  Locate(cursor_row, cursor_column);
}

void Console::Bell() {
  screen_.Bell();
  frontend_.Bell();
}

Key Console::ReadKey() { return frontend_.ReadKey(screen_); }

Key Console::GetKey() {
  for (;;) {
    const Key key = ReadKey();
    if (key.special() != Key::Special::kNoDosLetter) return key;
    Bell();
  }
}

void Console::ShowScreen(const Screen& screen) {
  screen_ = screen;
  frontend_.Changed(screen_);
}

namespace {

constexpr unsigned char kCtrlA = 1;
constexpr unsigned char kCtrlE = 5;
constexpr unsigned char kCtrlK = 11;
constexpr unsigned char kCtrlU = 21;
constexpr unsigned char kCtrlW = 23;

bool IsBlank(char c) { return c == ' '; }

}  // namespace

// The screen cell the next character goes to, counted from row 1, column 1.
int Console::CellOfCursor() const {
  if (screen_.wrap_pending()) return screen_.stored_row() * Screen::kCols;
  return (screen_.stored_row() - 1) * Screen::kCols + screen_.stored_column() - 1;
}

void Console::Redraw(const LineEdit& before, const LineEdit& after) {
  if (before.text == after.text && before.cursor == after.cursor) return;
  // From the first character that changed: what the line now holds, then blanks over what it
  // no longer does; the cursor is then put where the editing cursor stands.
  std::size_t from = 0;
  while (from < before.text.size() && from < after.text.size() &&
         before.text[from] == after.text[from]) {
    ++from;
  }
  from = std::min({from, before.cursor, after.cursor});
  const int start = CellOfCursor() - static_cast<int>(before.cursor);
  if (from != before.cursor) {
    const int cell = std::max(0, start + static_cast<int>(from));
    screen_.Locate(cell / Screen::kCols + 1, cell % Screen::kCols + 1);
  }
  screen_.Write(std::string_view(after.text).substr(from));
  const std::size_t end = std::max(before.text.size(), after.text.size());
  screen_.WriteBlanks(static_cast<int>(end - after.text.size()));
  // Writing may have moved the screen up: count back from where the writing ended.
  const int cell = CellOfCursor() - static_cast<int>(end - after.cursor);
  if (end != after.cursor) {
    if (after.cursor == after.text.size() && !after.text.empty() && cell % Screen::kCols == 0) {
      // A line that ends in column 80 leaves the cursor pending there, as typing it did.
      screen_.Locate(cell / Screen::kCols, Screen::kCols);
      screen_.Write(after.text.substr(after.text.size() - 1));
    } else {
      screen_.Locate(cell / Screen::kCols + 1, cell % Screen::kCols + 1);
    }
  }
}

// Line entry edits as the DOS line editor and a shell line do: characters go in at the
// cursor; Left and Right, Home and End (Ctrl-A, Ctrl-E) move it; Backspace and Delete take
// away the character before or under it; Ctrl-U takes away everything before it, Ctrl-K
// everything from it on, Ctrl-W the word before it; Escape clears the line. A letter DOS has
// no form for rings the bell, and stands in a name's line as kNoDosLetter. No other key
// changes the line.
std::string Console::EditLine(bool for_name) {
  LineEdit line;
  for (;;) {
    const Key key = ReadKey();
    LineEdit next = line;
    std::string& text = next.text;
    std::size_t& at = next.cursor;
    switch (key.special()) {
      case Key::Special::kEnter:
        Redraw(line, LineEdit{line.text, line.text.size()});
        PrintLine();
        return line.text;
      case Key::Special::kBackspace:
        if (at > 0) text.erase(--at, 1);
        break;
      case Key::Special::kDelete:
        if (at < text.size()) text.erase(at, 1);
        break;
      case Key::Special::kLeft:
        if (at > 0) --at;
        break;
      case Key::Special::kRight:
        if (at < text.size()) ++at;
        break;
      case Key::Special::kHome:
        at = 0;
        break;
      case Key::Special::kEnd:
        at = text.size();
        break;
      case Key::Special::kEscape:
        next = LineEdit{};
        break;
      case Key::Special::kNoDosLetter:
        Bell();
        if (!for_name || text.size() >= kMaxLine) continue;
        text.insert(at++, 1, kNoDosLetter);
        break;
      case Key::Special::kNone:
        if (key.ch() == kCtrlA) {
          at = 0;
        } else if (key.ch() == kCtrlE) {
          at = text.size();
        } else if (key.ch() == kCtrlU) {
          text.erase(0, at);
          at = 0;
        } else if (key.ch() == kCtrlK) {
          text.erase(at);
        } else if (key.ch() == kCtrlW) {
          std::size_t word = at;
          while (word > 0 && IsBlank(text[word - 1])) --word;
          while (word > 0 && !IsBlank(text[word - 1])) --word;
          text.erase(word, at - word);
          at = word;
        } else if (const std::string echo = key.Echo(); !echo.empty()) {
          if (text.size() >= kMaxLine) {
            Bell();
            continue;
          }
          text.insert(at, echo);
          at += echo.size();
        }
        break;
      default:
        break;
    }
    Redraw(line, next);
    line = std::move(next);
    frontend_.Changed(screen_);
  }
}

std::string Console::FieldInput(std::string_view prompt, bool for_name) {
  for (;;) {
    Print(prompt);
    if (std::optional<std::string> field = OneField(EditLine(for_name))) return *field;
    PrintLine("Redo from start");
  }
}

std::string Console::LineInput(std::string_view prompt) { return FieldInput(prompt, false); }

std::string Console::NameInput(std::string_view prompt) { return FieldInput(prompt, true); }

double Console::NumberInput(std::string_view prompt) {
  for (;;) {
    Print(prompt);
    std::optional<std::string> field = OneField(EditLine());
    if (field) {
      if (std::optional<double> number = DecimalNumber(*field)) return *number;
    }
    PrintLine("Redo from start");
  }
}

void TitleBar(Console& con, std::string_view title) {
  if (!con.screen().wrap_pending() && con.Column() != 1) con.Locate(con.Row(), 1);
  int len = static_cast<int>(title.size());
  int lead = (Screen::kCols - len) / 2;
  con.Color(kBlack, kGreen);
  con.Blanks(lead);
  con.Print(title);
  con.Blanks(Screen::kCols - lead - len);
  con.Color(kLightGrey, kBlack);
}

void BarText(Console& con, std::string_view text) {
  con.Color(kBlack, kGreen);
  con.Print(text);
  con.Color(kLightGrey, kBlack);
}

void HeaderBar(Console& con, std::string_view title) {
  constexpr std::string_view kName = " FetchwrightCompendium";
  if (!con.screen().wrap_pending() && con.Column() != 1) con.Locate(con.Row(), 1);
  con.Color(kBlack, kLightGrey);
  con.Print(kName);
  con.Blanks(Screen::kCols - static_cast<int>(kName.size() + title.size()));
  con.Print(title);
  con.Color(kLightGrey, kBlack);
}

}  // namespace fwgt::console
