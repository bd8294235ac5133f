#include "console/console.h"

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

void Console::Bell() {
  screen_.Bell();
  frontend_.Bell();
}

Key Console::GetKey() { return frontend_.ReadKey(screen_); }

void Console::ShowScreen(const Screen& screen) {
  screen_ = screen;
  frontend_.Changed(screen_);
}

std::string Console::EditLine() {
  std::string line;
  for (;;) {
    Key key = GetKey();
    switch (key.special()) {
      case Key::Special::kEnter:
        PrintLine();
        return line;
      case Key::Special::kBackspace:
        if (!line.empty()) {
          line.pop_back();
          screen_.EraseBack();
        }
        break;
      case Key::Special::kEscape:
        for (; !line.empty(); line.pop_back()) screen_.EraseBack();
        break;
      default: {
        std::string echo = key.Echo();
        if (echo.empty()) continue;
        if (line.size() >= kMaxLine) {
          Bell();
          continue;
        }
        line += echo;
        screen_.Write(echo);
        break;
      }
    }
    frontend_.Changed(screen_);
  }
}

std::string Console::LineInput(std::string_view prompt) {
  for (;;) {
    Print(prompt);
    if (std::optional<std::string> field = OneField(EditLine())) return *field;
    PrintLine("Redo from start");
  }
}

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
