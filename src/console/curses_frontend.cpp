#include "console/curses_frontend.h"

#include <dlfcn.h>

#define NCURSES_WIDECHAR 1
#include <ncurses.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/cp437.h"
#include "console/exit_status.h"
#include "console/final_screen.h"

namespace fwgt::console {

namespace {

// The terminal library is loaded when the front end is first used, not when the program
// starts: a run that shows no screen (an update from cron) loads none of it. So the program
// never names one of its functions or variables; each is looked up once, here, by name (or,
// where the library is linked into a static program, taken as it is: nothing is loaded).
// clang-format off
#define FWGT_CURSES_NAMES(X)                                                                 \
  X(beep) X(cbreak) X(clearok) X(curs_set) X(del_curterm) X(delscreen) X(endwin)             \
  X(get_escdelay) X(has_colors) X(init_pair) X(intrflush) X(keypad) X(newterm) X(noecho)     \
  X(nonl) X(raw) X(set_curterm) X(set_escdelay) X(set_term) X(setcchar) X(setupterm)         \
  X(start_color) X(tigetstr) X(unget_wch) X(ungetch) X(wadd_wch) X(waddnstr) X(werase)       \
  X(wget_wch) X(wgetch) X(wmove) X(wrefresh) X(wtimeout)                                     \
  X(stdscr) X(curscr) X(cur_term) X(COLOR_PAIRS)
// clang-format on

struct Curses {
#define FWGT_CURSES_MEMBER(name) decltype(&::name) name = nullptr;
  FWGT_CURSES_NAMES(FWGT_CURSES_MEMBER)
#undef FWGT_CURSES_MEMBER
};

#if FWGT_LINKED_CURSES
Curses LoadCurses() {
  Curses c;
#define FWGT_CURSES_BIND(name) c.name = &::name;
  FWGT_CURSES_NAMES(FWGT_CURSES_BIND)
#undef FWGT_CURSES_BIND
  return c;
}
#else
// The wide-character library the program was built with, by the name of its interface.
Curses LoadCurses() {
  const std::string library = "libncursesw.so." + std::to_string(NCURSES_VERSION_MAJOR);
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    throw std::runtime_error("the terminal library cannot be loaded: " +
                             std::string(why != nullptr ? why : library));
  }
  Curses c;
#define FWGT_CURSES_LOOKUP(name)                                                   \
  c.name = reinterpret_cast<decltype(c.name)>(dlsym(handle, #name));               \
  if (c.name == nullptr) {                                                         \
    throw std::runtime_error("the terminal library " + library + " lacks " #name); \
  }
  FWGT_CURSES_NAMES(FWGT_CURSES_LOOKUP)
#undef FWGT_CURSES_LOOKUP
  return c;
}
#endif

// The library, loaded at the first call; a load that failed is tried again at the next.
const Curses& Library() {
  static const Curses curses = LoadCurses();
  return curses;
}

using Clock = std::chrono::steady_clock;

// A frame at most this often from Changed(), so a long run is never slowed by drawing.
constexpr auto kFrameInterval = std::chrono::milliseconds(30);
// Long enough for a cursor key's escape sequence, short enough that Escape answers at once.
constexpr int kEscDelayMs = 25;
// Smaller terminals get a message instead of a clipped screen.
constexpr int kMinRows = 24;

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr std::size_t kSignalCount = std::size(kHandledSignals);

// What a signal handler needs to give the terminal back. It has to be reachable from the
// handler, so it lives here rather than in the front end object; there is one terminal.
struct Restorer {
  std::atomic<bool> active{false};
  std::atomic<const Screen*> screen{nullptr};
  bool colours = true;
  termios saved{};
  char reset[256] = {};  // leave keypad mode, attributes off, cursor on, normal screen
  std::size_t reset_len = 0;
};
Restorer g_restorer;

// Back to the state the terminal was in before the program took it; only calls that are
// safe in a signal handler.
void RestoreTerminal() {
  if (!g_restorer.active.exchange(false)) return;
  ssize_t ignored = write(STDOUT_FILENO, g_restorer.reset, g_restorer.reset_len);
  (void)ignored;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g_restorer.saved);
}

extern "C" void OnSignal(int sig) {
  bool was_active = g_restorer.active.load();
  RestoreTerminal();
  if (sig == SIGINT || sig == SIGTERM) {
    const Screen* screen = g_restorer.screen.load();
    if (was_active && screen != nullptr) {
      WriteFinalScreen(*screen, STDOUT_FILENO, g_restorer.colours);
    }
    _exit(sig == SIGINT ? exit_status::kInterrupted : exit_status::kTerminated);
  }
  // A crash: the handler was reset on entry, so raising again ends the program as it would
  // have ended.
  raise(sig);
}

// A string capability of the current terminal, or null when it has none.
const char* Capability(const char* name) {
  const char* value = Library().tigetstr(name);
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

void AppendCapability(const char* name) {
  const char* value = Capability(name);
  if (value == nullptr) return;
  std::size_t len = std::strlen(value);
  if (g_restorer.reset_len + len > sizeof g_restorer.reset) return;
  std::memcpy(g_restorer.reset + g_restorer.reset_len, value, len);
  g_restorer.reset_len += len;
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

Key::Special SpecialOf(int code) {
  switch (code) {
    case KEY_ENTER:
      return Key::Special::kEnter;
    case KEY_BACKSPACE:
      return Key::Special::kBackspace;
    case KEY_UP:
      return Key::Special::kUp;
    case KEY_DOWN:
      return Key::Special::kDown;
    case KEY_LEFT:
      return Key::Special::kLeft;
    case KEY_RIGHT:
      return Key::Special::kRight;
    case KEY_HOME:
      return Key::Special::kHome;
    case KEY_END:
      return Key::Special::kEnd;
    case KEY_PPAGE:
      return Key::Special::kPageUp;
    case KEY_NPAGE:
      return Key::Special::kPageDown;
    case KEY_IC:
      return Key::Special::kInsert;
    case KEY_DC:
      return Key::Special::kDelete;
    default:
      break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(12)) {
    return static_cast<Key::Special>(static_cast<int>(Key::Special::kF1) + code - KEY_F(1));
  }
  // Shifted function keys, Ctrl-cursor keys and the like are keys all the same: at the main
  // menu and at "any key" they count like every other key.
  return Key::Special::kOther;
}

// The keys read by their terminfo capability names.
struct KeyCapability {
  const char* name;
  Key::Special key;
};
constexpr KeyCapability kKeyCapabilities[] = {
    {"kcuu1", Key::Special::kUp},     {"kcud1", Key::Special::kDown},
    {"kcub1", Key::Special::kLeft},   {"kcuf1", Key::Special::kRight},
    {"khome", Key::Special::kHome},   {"kend", Key::Special::kEnd},
    {"kpp", Key::Special::kPageUp},   {"knp", Key::Special::kPageDown},
    {"kich1", Key::Special::kInsert}, {"kdch1", Key::Special::kDelete},
    {"kent", Key::Special::kEnter},   {"kf1", Key::Special::kF1},
    {"kf2", Key::Special::kF2},       {"kf3", Key::Special::kF3},
    {"kf4", Key::Special::kF4},       {"kf5", Key::Special::kF5},
    {"kf6", Key::Special::kF6},       {"kf7", Key::Special::kF7},
    {"kf8", Key::Special::kF8},       {"kf9", Key::Special::kF9},
    {"kf10", Key::Special::kF10},     {"kf11", Key::Special::kF11},
    {"kf12", Key::Special::kF12},
};

// Terminals whose keys often reach a program under another terminal's name: a terminal
// multiplexer or a console with TERM set for the terminal emulator around it.
constexpr const char* kOftenBehindAnotherName[] = {"xterm", "screen", "tmux", "linux", "rxvt"};

// Appends the escape sequences of one terminal type's keys; none when the terminal database
// does not know it. Only between curses sessions: it replaces the current terminal for a while.
void AppendKeySequences(const char* type, std::vector<KeySequence>& sequences) {
  const Curses& curses = Library();
  TERMINAL* const before = *curses.cur_term;
  int error = 0;
  if (curses.setupterm(type, STDOUT_FILENO, &error) != OK) {
    curses.set_curterm(before);
    return;
  }
  for (const KeyCapability& c : kKeyCapabilities) {
    const char* value = Capability(c.name);
    if (value != nullptr && value[0] == '\x1b' && value[1] != '\0') {
      sequences.push_back({value, c.key});
    }
  }
  curses.del_curterm(curses.set_curterm(before));
}

// Keeps the terminal raw while a key is awaited, so Ctrl-C arrives as a key there; between
// waits Ctrl-C raises the signal and ends long work.
class RawWhileWaiting {
 public:
  RawWhileWaiting() { Library().raw(); }
  ~RawWhileWaiting() { Library().cbreak(); }
};

}  // namespace

std::vector<KeySequence> TerminalKeySequences(const std::string& terminal_type) {
  std::vector<KeySequence> sequences;
  AppendKeySequences(terminal_type.c_str(), sequences);
  for (const char* type : kOftenBehindAnotherName) AppendKeySequences(type, sequences);
  // A terminal whose cursor keys are not in the mode asked for sends the other form.
  const std::size_t from_terminfo = sequences.size();
  for (std::size_t i = 0; i < from_terminfo; ++i) {
    std::string other = sequences[i].bytes;
    if (other.size() != 3) continue;
    if (other[1] == 'O') {
      other[1] = '[';
    } else if (other[1] == '[') {
      other[1] = 'O';
    } else {
      continue;
    }
    sequences.push_back({other, sequences[i].key});
  }
  return sequences;
}

struct CursesFrontend::Impl {
  const Curses* c = nullptr;  // the library, loaded by Start
  SCREEN* term = nullptr;
  bool started = false;
  bool utf8 = false;
  bool colours = true;
  Clock::time_point last_frame{};
  bool behind = false;      // the screen changed since the last frame
  short pairs[16][8] = {};  // colour pair of each foreground and background, 0 until made
  short next_pair = 1;
  struct sigaction old_actions[kSignalCount] = {};
  std::optional<Key> pending;  // a key a wait for one saw come, for the next read
  std::vector<KeySequence> sequences;  // the keys' escape sequences, see TerminalKeySequences

  std::optional<Key> NextKey(const Screen& screen, int timeout_ms);
  int ReadInput(wint_t& ch);
  void UnreadInput(int kind, wint_t ch);
  std::optional<Key> ByteKey(int lead);
  Key AfterEscape();
  void Draw(const Screen& screen);
  void Suspend(const Screen& screen);
  void DrawCell(int y, int x, const Cell& cell);
  attr_t Attributes(const Cell& cell, short& pair);
  void EndCurses();
};

attr_t CursesFrontend::Impl::Attributes(const Cell& cell, short& pair) {
  pair = 0;
  bool plain = cell.fg == kLightGrey && cell.bg == kBlack;
  if (!colours) return plain ? A_NORMAL : A_REVERSE;
  // The screen numbers its colours blue before red, as curses' do not.
  static constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  int fg = cell.fg & 15;
  int bg = cell.bg & 7;
  short& made = pairs[fg][bg];
  if (made == 0 && next_pair < *c->COLOR_PAIRS) {
    c->init_pair(next_pair, kCursesColour[fg & 7], kCursesColour[bg]);
    made = next_pair++;
  }
  pair = made;
  return fg >= 8 ? A_BOLD : A_NORMAL;
}

void CursesFrontend::Impl::DrawCell(int y, int x, const Cell& cell) {
  short pair = 0;
  attr_t attr = Attributes(cell, pair);
  char32_t glyph = Cp437ToUnicode(static_cast<unsigned char>(cell.ch));
  if (!utf8 && glyph >= 0x80) glyph = '?';
  wchar_t text[2] = {static_cast<wchar_t>(glyph), L'\0'};
  cchar_t cc;
  c->setcchar(&cc, text, attr, pair, nullptr);
  WINDOW* const window = *c->stdscr;
  if (c->wmove(window, y, x) != ERR) c->wadd_wch(window, &cc);
}

void CursesFrontend::Impl::Draw(const Screen& screen) {
  last_frame = Clock::now();
  behind = false;
  int height = 0;
  int width = 0;
  WINDOW* const window = *c->stdscr;
  getmaxyx(window, height, width);
  c->werase(window);
  if (width < Screen::kCols || height < kMinRows) {
    std::string message =
        "needs 80x24, have " + std::to_string(width) + "x" + std::to_string(height);
    if (c->wmove(window, 0, 0) != ERR) c->waddnstr(window, message.c_str(), width);
    c->wrefresh(window);
    return;
  }
  bool row25_used = screen.CursorRow() == Screen::kRows ||
                    screen.RowText(Screen::kRows).find_first_not_of(' ') != std::string::npos;
  int top = height < Screen::kRows && row25_used ? 2 : 1;
  int bottom = std::min(Screen::kRows, top + height - 1);
  for (int row = top; row <= bottom; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col)
      DrawCell(row - top, col - 1, screen.At(row, col));
  }
  c->wmove(window, screen.CursorRow() - top, screen.CursorColumn() - 1);
  c->wrefresh(window);
}

// Ctrl-Z at a key wait, where the terminal is raw and sends it as a byte: the shell gets the
// terminal back while the program is stopped, and the screen is drawn whole on resume.
void CursesFrontend::Impl::Suspend(const Screen& screen) {
  c->endwin();
  g_restorer.active = false;
  struct sigaction stop = {};
  struct sigaction before = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &before);
  sigset_t tstp;
  sigset_t old;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, &old);
  // Stops here until "fg"; without job control (an orphaned process group) the stop is
  // dropped and the program simply goes on.
  raise(SIGTSTP);
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(SIGTSTP, &before, nullptr);
  // The shell may have left the terminal otherwise: take its state again for the way out.
  tcgetattr(STDIN_FILENO, &g_restorer.saved);
  g_restorer.active = true;
  c->wrefresh(*c->stdscr);
  c->clearok(*c->curscr, TRUE);
  Draw(screen);
}

void CursesFrontend::Impl::EndCurses() {
  // No handler may restore the terminal half-way through curses doing it.
  sigset_t block;
  sigset_t old;
  sigemptyset(&block);
  for (int sig : {SIGINT, SIGTERM}) sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &old);
  c->endwin();
  g_restorer.active = false;
  c->delscreen(term);
  term = nullptr;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    sigaction(kHandledSignals[i], &old_actions[i], nullptr);
  }
  started = false;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

CursesFrontend::CursesFrontend() : impl_(std::make_unique<Impl>()) {}

CursesFrontend::~CursesFrontend() {
  if (impl_->started) impl_->EndCurses();
}

void CursesFrontend::Start() {
  if (impl_->started) return;
  const Curses& c = Library();
  impl_->c = &c;
  impl_->utf8 = LocaleIsUtf8();
  tcgetattr(STDIN_FILENO, &g_restorer.saved);
  // The terminal type is tried first on its own: a newterm that fails keeps memory it can
  // never give back.
  const char* name = std::getenv("TERM");
  const std::string type = name != nullptr ? name : "";
  int setup_error = 0;
  if (type.empty()) throw std::runtime_error("TERM is not set");
  if (c.setupterm(nullptr, STDOUT_FILENO, &setup_error) != OK) {
    throw std::runtime_error("the terminal type \"" + type + "\" is unknown");
  }
  // A terminal that cannot place the cursor (dumb, a printing terminal) would show only the
  // first bar and then run blind.
  const bool addressable = Capability("cup") != nullptr && Capability("clear") != nullptr;
  c.del_curterm(*c.cur_term);
  if (!addressable) {
    throw std::runtime_error("the terminal type \"" + type + "\" cannot place the cursor");
  }
  impl_->sequences = TerminalKeySequences(type);
  impl_->term = c.newterm(nullptr, stdout, stdin);
  if (impl_->term == nullptr) {
    throw std::runtime_error("the terminal type \"" + type + "\" cannot be used");
  }
  c.set_term(impl_->term);
  if (std::getenv("ESCDELAY") == nullptr) c.set_escdelay(kEscDelayMs);
  c.cbreak();
  c.noecho();
  c.nonl();
  c.keypad(*c.stdscr, TRUE);
  c.intrflush(*c.stdscr, FALSE);
  c.curs_set(1);
  impl_->colours = !EnvSet("NO_COLOR") && c.has_colors();
  if (impl_->colours) c.start_color();
  g_restorer.colours = impl_->colours;
  g_restorer.reset_len = 0;
  for (const char* name : {"rmkx", "sgr0", "cnorm", "rmcup"}) AppendCapability(name);
  g_restorer.active = true;

  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    int sig = kHandledSignals[i];
    action.sa_flags = sig == SIGINT || sig == SIGTERM ? 0 : SA_RESETHAND;
    sigaction(sig, &action, &impl_->old_actions[i]);
  }
  impl_->started = true;
}

void CursesFrontend::Stop(const Screen& final_screen) {
  if (!impl_->started) return;
  impl_->EndCurses();
  g_restorer.screen = nullptr;
  std::fflush(stdout);
  WriteFinalScreen(final_screen, STDOUT_FILENO, impl_->colours);
}

// One input as get_wch gives it: OK with a character, KEY_CODE_YES with a key curses knows,
// or ERR. Outside a UTF-8 locale the terminal's bytes are read one at a time: get_wch would
// wait on a byte beyond ASCII for the rest of a character such a locale has none of, and
// swallow every key after it, Ctrl-C and Ctrl-Z among them.
int CursesFrontend::Impl::ReadInput(wint_t& ch) {
  WINDOW* const window = *c->stdscr;
  if (utf8) return c->wget_wch(window, &ch);
  const int got = c->wgetch(window);
  if (got == ERR) return ERR;
  ch = static_cast<wint_t>(got);
  return got >= KEY_MIN ? KEY_CODE_YES : OK;
}

void CursesFrontend::Impl::UnreadInput(int kind, wint_t ch) {
  if (kind == KEY_CODE_YES || !utf8) {
    c->ungetch(static_cast<int>(ch));
  } else {
    c->unget_wch(static_cast<wchar_t>(ch));
  }
}

// The key a byte beyond ASCII begins outside a UTF-8 locale. A terminal that writes UTF-8
// all the same (one reached over ssh, say) sends the rest of the letter with it: the letter
// is its DOS byte, or a letter DOS has not. Any other such byte is a letter of a character
// set not known here, refused with the bell.
std::optional<Key> CursesFrontend::Impl::ByteKey(int lead) {
  std::string sequence(1, static_cast<char>(lead));
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 1;
  WINDOW* const window = *c->stdscr;
  c->wtimeout(window, c->get_escdelay());
  while (sequence.size() < length) {
    const int next = c->wgetch(window);
    if (next == ERR) break;
    if (next < 0x80 || next > 0xBF) {
      c->ungetch(next);
      break;
    }
    sequence += static_cast<char>(next);
  }
  std::string letter = sequence;
  const bool spelled = ToDosLetters(letter);
  if (length > 1 && sequence.size() == length && letter.size() == 1) {
    if (!spelled) return Key::Of(Key::Special::kNoDosLetter);
    return Key::Char(static_cast<unsigned char>(letter[0]));
  }
  c->beep();
  return std::nullopt;
}

// The next key; with a timeout (in milliseconds, -1 for none) nullopt when none came in it.
std::optional<Key> CursesFrontend::Impl::NextKey(const Screen& screen, int timeout_ms) {
  if (pending) return std::exchange(pending, std::nullopt);
  g_restorer.screen = &screen;
  Draw(screen);
  RawWhileWaiting raw_mode;
  WINDOW* const window = *c->stdscr;
  c->wtimeout(window, timeout_ms);
  struct BlockingAgain {
    const Curses* c;
    WINDOW* window;
    ~BlockingAgain() { c->wtimeout(window, -1); }
  } blocking_again{c, window};
  for (;;) {
    wint_t ch = 0;
    errno = 0;
    int kind = ReadInput(ch);
    if (kind == ERR) {
      if (errno == EINTR) continue;
      if (timeout_ms >= 0) return std::nullopt;
      throw InputExhausted();  // the terminal is gone
    }
    int height = 0;
    int width = 0;
    getmaxyx(window, height, width);
    bool too_small = width < Screen::kCols || height < kMinRows;
    if (kind == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        Draw(screen);
        continue;
      }
      // Nothing typed blind is passed on, nor a mouse report.
      if (too_small || ch == KEY_MOUSE) continue;
      return Key::Of(SpecialOf(static_cast<int>(ch)));
    }
    if (ch == 27) {
      // curses knows only the keys of the terminal TERM names: the rest of a key's sequence
      // is read here, so that it is a key, or nothing, and never text.
      const Key key = AfterEscape();
      c->wtimeout(window, timeout_ms);
      if (too_small) continue;
      return key;
    }
    if (ch == 3) throw Interrupted();
    if (ch == 26) {
      Suspend(screen);
      continue;
    }
    if (too_small) continue;
    if (ch < 128) return Key::FromByte(static_cast<unsigned char>(ch));
    if (!utf8) {
      const std::optional<Key> key = ByteKey(static_cast<int>(ch));
      c->wtimeout(window, timeout_ms);
      if (key) return key;
      continue;
    }
    int byte = UnicodeToCp437(static_cast<char32_t>(ch));
    if (byte >= 0) return Key::Char(static_cast<unsigned char>(byte));
    return Key::Of(Key::Special::kNoDosLetter);
  }
}

// The key an Escape from the terminal begins: Escape itself when nothing follows at once, or
// when what follows begins no sequence (it is then read as the next key).
Key CursesFrontend::Impl::AfterEscape() {
  std::string bytes(1, '\x1b');
  // What came with the Escape is there at once; the rest of a sequence follows within the
  // Escape delay.
  WINDOW* const window = *c->stdscr;
  int wait_ms = 0;
  for (;;) {
    c->wtimeout(window, wait_ms);
    wait_ms = c->get_escdelay();
    wint_t ch = 0;
    const int kind = ReadInput(ch);
    if (kind == ERR) {
      // Cut short: a lone Escape, or the start of a sequence that is swallowed whole.
      return Key::Of(bytes.size() == 1 ? Key::Special::kEscape : Key::Special::kOther);
    }
    if (kind == KEY_CODE_YES) {
      // A key curses knew came next: it is the next key.
      UnreadInput(kind, ch);
      return Key::Of(bytes.size() == 1 ? Key::Special::kEscape : Key::Special::kOther);
    }
    bytes += static_cast<char>(ch < 128 ? ch : 0);
    const SequenceRead read = ReadKeySequence(bytes, sequences);
    switch (read.verdict) {
      case SequenceRead::Verdict::kKey:
        return read.key;
      case SequenceRead::Verdict::kMore:
        break;
      case SequenceRead::Verdict::kNone:
        UnreadInput(kind, ch);
        return Key::Of(bytes.size() == 2 ? Key::Special::kEscape : Key::Special::kOther);
    }
  }
}

Key CursesFrontend::ReadKey(const Screen& screen) {
  if (!impl_->started) throw std::logic_error("the terminal front end was not started");
  return *impl_->NextKey(screen, -1);
}

KeyWait CursesFrontend::WaitForKey(const Screen& screen, std::chrono::milliseconds wait) {
  if (!impl_->started) throw std::logic_error("the terminal front end was not started");
  if (!impl_->pending) impl_->pending = impl_->NextKey(screen, static_cast<int>(wait.count()));
  return impl_->pending ? KeyWait::kKey : KeyWait::kNoKeyYet;
}

void CursesFrontend::Changed(const Screen& screen) {
  g_restorer.screen = &screen;
  impl_->behind = true;
  if (impl_->started && Clock::now() - impl_->last_frame >= kFrameInterval) impl_->Draw(screen);
}

void CursesFrontend::Show(const Screen& screen) {
  g_restorer.screen = &screen;
  if (impl_->started && impl_->behind) impl_->Draw(screen);
}

void CursesFrontend::Bell() {
  if (impl_->started) impl_->c->beep();
}

}  // namespace fwgt::console
