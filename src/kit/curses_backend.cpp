// The only file that talks to curses. It presents the virtual screen with
// wide characters (each CP437 byte as its Unicode glyph) and turns terminal
// input into DOS key codes, clicks and resize events.
#define NCURSES_WIDECHAR 1
#include "kit/curses_backend.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/cp437.h"
#include "kit/display.h"
#include "kit/key_decoder.h"

namespace vorn::kit {
namespace {

// DOS colour numbers to curses ones (its own inverse).
constexpr int kDosToCurses[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

enum class ColourMode {
  kMono,   // attributes only: reverse, bold, underline
  kEight,  // 8 colours; bright foregrounds drawn bold
  kFull,   // 16 foregrounds x 16 backgrounds in 256 pairs
};

// At most this many characters are gathered after an Esc.
constexpr size_t kMaxSequence = 64;

void SetUpLocale() {
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

class CursesBackend : public Backend {
 public:
  ~CursesBackend() override;
  bool Open(std::string* error);

  int TerminalCols() const override { return COLS; }
  int TerminalRows() const override { return LINES; }
  bool HasColour() const override { return has_colour_; }
  void Present(const Screen& screen) override;
  Event ReadEvent(int timeout_ms) override;
  bool InputWaiting() override;
  void Bell() override { beep(); }
  void Suspend() override;
  void Resume() override;
  int64_t NowMs() override;
  void SleepMs(int ms) override;

 private:
  void ChooseColourMode();
  void InitPairs();
  void BuildKeyMap();
  void DrawCell(int col, int row, Cell cell);
  void ShowCursor(const Screen& screen);
  // Reads one unit of input waiting up to timeout_ms and queues the
  // events it makes; false when nothing came.
  bool ReadInput(int timeout_ms);
  void QueueKeyCode(int code);
  void QueueMouse();
  void QueueChars(wint_t first);
  void QueueKey(KeyCode key);

  SCREEN* term_ = nullptr;
  ColourMode mode_ = ColourMode::kMono;
  bool has_colour_ = false;
  std::unordered_map<int, KeyCode> key_map_;
  std::deque<Event> pending_;
  std::vector<Cell> shown_;  // what the terminal shows, row-major
  int shown_cols_ = 0;
  int shown_rows_ = 0;
  bool repaint_all_ = true;
  int cursor_state_ = -1;
  bool suspended_ = false;
};

CursesBackend::~CursesBackend() {
  if (term_ == nullptr) return;
  if (!suspended_) endwin();
  delscreen(term_);
}

bool CursesBackend::Open(std::string* error) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    *error = "Standard input and output must be a terminal.";
    return false;
  }
  SetUpLocale();
  term_ = newterm(nullptr, stdout, stdin);
  if (term_ == nullptr) {
    const char* name = std::getenv("TERM");
    *error = std::string("Cannot use the terminal type \"") + (name ? name : "") + "\".";
    return false;
  }
  set_term(term_);
  // A short Esc delay answers a lone Esc at once yet keeps Alt-x whole.
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  curs_set(0);
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED, nullptr);
  mouseinterval(0);
  ChooseColourMode();
  BuildKeyMap();
  return true;
}

void CursesBackend::ChooseColourMode() {
  mode_ = ColourMode::kMono;
  has_colour_ = false;
  if (std::getenv("NO_COLOR") != nullptr || !has_colors()) return;
  if (start_color() == ERR || COLORS < 8) return;
  mode_ = COLORS >= 16 && COLOR_PAIRS > 256 ? ColourMode::kFull : ColourMode::kEight;
  InitPairs();  // falls back to eight colours when extended pairs fail
  // Sixteen colours show the colour attributes faithfully; eight show them
  // with bold for bright, which still beats monochrome.
  has_colour_ = COLORS >= 16;
}

void CursesBackend::InitPairs() {
  if (mode_ == ColourMode::kFull) {
    for (int a = 0; a < 256; ++a) {
      if (init_extended_pair(a + 1, kDosToCurses[a & 15], kDosToCurses[a >> 4]) == ERR) {
        mode_ = ColourMode::kEight;
        break;
      }
    }
    if (mode_ == ColourMode::kFull) return;
  }
  // Pair bg*8+fg; the default pair 0 (white on black) takes white on black,
  // and black on black moves into slot 7 which white on black leaves free.
  for (int p = 1; p < 64 && p < COLOR_PAIRS; ++p) {
    const int fg = p == 7 ? 0 : p & 7;
    const int bg = p == 7 ? 0 : p >> 3;
    init_pair(static_cast<short>(p), static_cast<short>(kDosToCurses[fg]),
              static_cast<short>(kDosToCurses[bg]));
  }
}

void CursesBackend::BuildKeyMap() {
  const struct {
    int code;
    KeyCode key;
  } fixed[] = {
      {KEY_UP, keys::kUp},       {KEY_DOWN, keys::kDown},       {KEY_LEFT, keys::kLeft},
      {KEY_RIGHT, keys::kRight}, {KEY_HOME, keys::kHome},       {KEY_END, keys::kEnd},
      {KEY_PPAGE, keys::kPgUp},  {KEY_NPAGE, keys::kPgDn},      {KEY_IC, keys::kIns},
      {KEY_DC, keys::kDel},      {KEY_BACKSPACE, keys::kBackspace}, {KEY_BTAB, keys::kShiftTab},
      {KEY_ENTER, keys::kEnter}, {KEY_A1, keys::kHome},         {KEY_C1, keys::kEnd},
      {KEY_A3, keys::kPgUp},     {KEY_C3, keys::kPgDn},
  };
  for (const auto& f : fixed) key_map_[f.code] = f.key;
  for (int n = 1; n <= 10; ++n) key_map_[KEY_F(n)] = static_cast<KeyCode>((0x3A + n) << 8);
  // Modified keys get codes at run time: ask which code each string makes.
  for (const std::string_view* cap = KnownKeyCapabilities(); !cap->empty(); ++cap) {
    const std::string name(*cap);
    const char* seq = tigetstr(const_cast<char*>(name.c_str()));
    if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) continue;
    const int code = key_defined(seq);
    if (code > 0) key_map_[code] = KeyForCapability(name);
  }
}

void CursesBackend::DrawCell(int col, int row, Cell cell) {
  const int fg = cell.attr & 15;
  const int bg = cell.attr >> 4;
  attr_t attrs = A_NORMAL;
  int pair = 0;
  switch (mode_) {
    case ColourMode::kFull:
      pair = cell.attr + 1;
      break;
    case ColourMode::kEight: {
      const int p = (bg & 7) * 8 + (fg & 7);
      pair = p == 0 ? 7 : (p == 7 ? 0 : p);
      if (fg & 8) attrs |= A_BOLD;
      break;
    }
    case ColourMode::kMono:
      if ((cell.attr & 0x77) == 0x70) attrs |= A_REVERSE;
      if ((cell.attr & 0x77) == 0x01) attrs |= A_UNDERLINE;
      if (fg & 8) attrs |= A_BOLD;
      if ((cell.attr & 0x77) == 0) cell.ch = ' ';  // invisible
      break;
  }
  wchar_t text[2] = {static_cast<wchar_t>(base::Cp437ToUnicode(cell.ch)), 0};
  cchar_t cc;
  setcchar(&cc, text, attrs, 0, &pair);
  mvwadd_wchnstr(stdscr, row - 1, col - 1, &cc, 1);
}

void CursesBackend::Present(const Screen& screen) {
  if (suspended_) return;
  const int cols = std::min(screen.Cols(), COLS);
  const int rows = std::min(screen.Rows(), LINES);
  if (repaint_all_ || shown_cols_ != screen.Cols() || shown_rows_ != screen.Rows()) {
    werase(stdscr);  // also blanks what lies outside the screen
    shown_.assign(static_cast<size_t>(screen.Cols()) * screen.Rows(), Cell{0, 0xFF});
    shown_cols_ = screen.Cols();
    shown_rows_ = screen.Rows();
    repaint_all_ = false;
  }
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= cols; ++c) {
      const Cell cell = screen.At(c, r);
      Cell& old = shown_[static_cast<size_t>(r - 1) * shown_cols_ + (c - 1)];
      if (cell == old) continue;
      DrawCell(c, r, cell);
      old = cell;
    }
  }
  ShowCursor(screen);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesBackend::ShowCursor(const Screen& screen) {
  const int col = screen.CursorCol();
  const int row = screen.CursorRow();
  const bool visible = screen.CursorShown() && col >= 1 && row >= 1 && col <= COLS &&
                       row <= LINES && col <= screen.Cols() && row <= screen.Rows();
  if (visible) wmove(stdscr, row - 1, col - 1);
  leaveok(stdscr, visible ? FALSE : TRUE);
  const int state = visible ? 1 : 0;
  if (state != cursor_state_) {
    curs_set(state);
    cursor_state_ = state;
  }
}

void CursesBackend::QueueKey(KeyCode key) {
  if (key == keys::kNone) return;
  Event e;
  e.kind = Event::Kind::kKey;
  e.key = key;
  pending_.push_back(e);
}

void CursesBackend::QueueMouse() {
  MEVENT me;
  if (getmouse(&me) != OK) return;
  const struct {
    mmask_t mask;
    int button;
    bool released;
  } kinds[] = {{BUTTON1_PRESSED, 1, false}, {BUTTON1_RELEASED, 1, true},
               {BUTTON3_PRESSED, 2, false}, {BUTTON3_RELEASED, 2, true}};
  for (const auto& k : kinds) {
    if ((me.bstate & k.mask) == 0) continue;
    Event e;
    e.kind = Event::Kind::kMouse;
    e.col = me.x + 1;
    e.row = me.y + 1;
    e.button = k.button;
    e.released = k.released;
    pending_.push_back(e);
  }
}

void CursesBackend::QueueKeyCode(int code) {
  if (code == KEY_RESIZE) {
    repaint_all_ = true;
    clearok(curscr, TRUE);
    Event e;
    e.kind = Event::Kind::kResize;
    e.col = COLS;
    e.row = LINES;
    pending_.push_back(e);
  } else if (code == KEY_MOUSE) {
    QueueMouse();
  } else {
    auto it = key_map_.find(code);
    if (it != key_map_.end()) QueueKey(it->second);
  }
}

void CursesBackend::QueueChars(wint_t first) {
  std::u32string chars(1, static_cast<char32_t>(first));
  int after = 0;  // a key code that arrived right behind the characters
  // After an Esc take everything already there: Alt-letter pairs and the
  // sequences curses did not know arrive as plain characters.
  while (first == 27 && chars.size() < kMaxSequence) {
    wtimeout(stdscr, 0);
    wint_t ch = 0;
    const int r = wget_wch(stdscr, &ch);
    if (r == ERR) break;
    if (r == KEY_CODE_YES) {
      after = static_cast<int>(ch);
      break;
    }
    chars += static_cast<char32_t>(ch);
  }
  std::u32string_view rest = chars;
  while (!rest.empty()) {
    const DecodedKey d = DecodeKeyChars(rest);
    QueueKey(d.key);
    rest.remove_prefix(std::max<size_t>(d.used, 1));
  }
  if (after != 0) QueueKeyCode(after);
}

bool CursesBackend::ReadInput(int timeout_ms) {
  wtimeout(stdscr, timeout_ms < 0 ? -1 : timeout_ms);
  wint_t ch = 0;
  const int r = wget_wch(stdscr, &ch);
  if (r == ERR) return false;
  if (r == KEY_CODE_YES) {
    QueueKeyCode(static_cast<int>(ch));
  } else {
    QueueChars(ch);
  }
  return true;
}

Event CursesBackend::ReadEvent(int timeout_ms) {
  const int64_t deadline = timeout_ms < 0 ? -1 : NowMs() + timeout_ms;
  while (pending_.empty()) {
    int wait = -1;
    if (deadline >= 0) wait = static_cast<int>(std::max<int64_t>(deadline - NowMs(), 0));
    // Input that makes no event (an unknown key) keeps the wait going.
    const bool got = ReadInput(wait);
    const bool late = deadline >= 0 && NowMs() >= deadline;
    if (pending_.empty() && (!got || late)) return Event{};
  }
  const Event e = pending_.front();
  pending_.pop_front();
  return e;
}

bool CursesBackend::InputWaiting() {
  auto key_or_click = [this] {
    return std::any_of(pending_.begin(), pending_.end(), [](const Event& e) {
      return e.kind == Event::Kind::kKey || e.kind == Event::Kind::kMouse;
    });
  };
  // A resize (or anything else that is no key) already queued must not hide
  // the keys typed after it: read on while input is there.
  if (key_or_click()) return true;
  while (ReadInput(0)) {
    if (key_or_click()) return true;
  }
  return false;
}

void CursesBackend::Suspend() {
  if (suspended_) return;
  def_prog_mode();
  endwin();
  suspended_ = true;
}

void CursesBackend::Resume() {
  if (!suspended_) return;
  reset_prog_mode();
  clearok(curscr, TRUE);
  refresh();
  suspended_ = false;
  repaint_all_ = true;
  cursor_state_ = -1;
}

int64_t CursesBackend::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CursesBackend::SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

std::unique_ptr<Backend> MakeCursesBackend(std::string* error) {
  auto backend = std::make_unique<CursesBackend>();
  std::string message;
  if (!backend->Open(&message)) {
    if (error != nullptr) *error = message;
    return nullptr;
  }
  return backend;
}

bool QueryTerminalSize(int* cols, int* rows) {
  struct winsize ws {};
  for (int fd : {STDOUT_FILENO, STDIN_FILENO, STDERR_FILENO}) {
    if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
      *cols = ws.ws_col;
      *rows = ws.ws_row;
      return true;
    }
  }
  const char* c = std::getenv("COLUMNS");
  const char* r = std::getenv("LINES");
  if (c == nullptr || r == nullptr) return false;
  *cols = std::atoi(c);
  *rows = std::atoi(r);
  return *cols > 0 && *rows > 0;
}

bool CursesTerminalBigEnough(const Backend& backend) {
  return TerminalBigEnough(backend.TerminalCols(), backend.TerminalRows());
}

}  // namespace vorn::kit
