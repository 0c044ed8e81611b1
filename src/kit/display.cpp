/*
 * Pairs the virtual screen with a backend that presents it. When the terminal is below the minimum
 * size, a separate screen holding only the too-small message is presented instead. NextEvent
 * refreshes before each wait, presents the screen again on a resize, and drops keys and clicks
 * while the message hides the screen. After Close destroys the backend, every method checks IsOpen
 * and falls back: nothing is presented, reads give end of input, the clock reads 0, and
 * standard-output text is printed at once.
 */
#include "kit/display.h"

#include <algorithm>
#include <utility>

namespace vorn::kit {
namespace {

// Splits text into lines of at most `width` characters at blanks.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  // Words are cut at each single blank, and a word longer than `width` is never split. Doubled
  // blanks give empty words, which survive as extra blanks. Example, "ab cd ef" at width 5: "ab",
  // then "ab cd" (2+1+2 = 5 is not over), then "ef" starts a new line because 5+1+2 = 8 is over.
  std::vector<std::string> lines;
  std::string line;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(pos, end - pos);
    pos = end + 1;
    // Skipping the test on an empty line means the first word is always placed, even when it is
    // wider than the line.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// A screen the size of the terminal holding only the too-small message.
Screen TooSmallScreen(int cols, int rows) {
  // std::max keeps the screen at least one cell each way when the terminal reports zero or
  // negative sizes.
  Screen screen(std::max(cols, 1), std::max(rows, 1));
  const auto lines = WrapWords(TerminalTooSmallMessage(cols, rows), screen.Cols());
  int row = 1;
  for (const std::string& line : lines) screen.WriteText(1, row++, line, 0x07);
  return screen;
}

// The last non-empty line of text, without line ends.
std::string_view LastLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // Trailing line ends are stripped first, so "one\ntwo\n" gives "two" rather than an empty line.
  const size_t nl = text.find_last_of("\r\n");
  return nl == std::string_view::npos ? text : text.substr(nl + 1);
}

// Every read returns this event once the display is closed, so the modal loop sees the input end.
Event EndOfInput() {
  Event e;
  e.kind = Event::Kind::kEndOfScript;
  return e;
}

}  // namespace

bool TerminalBigEnough(int cols, int rows) {
  return cols >= kMinTerminalCols && rows >= kMinTerminalRows;
}

std::string TerminalTooSmallMessage(int cols, int rows) {
  return "The terminal is " + std::to_string(cols) + "x" + std::to_string(rows) +
         "; at least " + std::to_string(kMinTerminalCols) + "x" +
         std::to_string(kMinTerminalRows) + " is needed. Please enlarge it.";
}

Display::Display(std::unique_ptr<Backend> backend, int cols, int rows)
    : backend_(std::move(backend)), screen_(cols, rows), colour_(backend_->HasColour()) {}

Display::~Display() { Close(); }

void Display::Close() {
  // Destroying the backend gives the terminal back; only then may the
  // kept standard-output texts be printed.
  backend_.reset();
  kept_.PrintPending();
}

bool Display::TerminalTooSmall() {
  if (!IsOpen()) return false;
  return !TerminalBigEnough(backend_->TerminalCols(), backend_->TerminalRows());
}

void Display::Refresh() {
  if (!IsOpen()) return;
  // The message screen is rebuilt from the current terminal size on each refresh, and screen_ is
  // left untouched, so the screen reappears whole when the terminal grows.
  if (TerminalTooSmall()) {
    backend_->Present(TooSmallScreen(backend_->TerminalCols(), backend_->TerminalRows()));
  } else {
    backend_->Present(screen_);
  }
}

Event Display::NextEvent(int timeout_ms) {
  if (!IsOpen()) return EndOfInput();
  Refresh();
  // Only dropped input repeats the loop. Each repeat waits again for the full timeout.
  for (;;) {
    const Event e = backend_->ReadEvent(timeout_ms);
    if (e.kind == Event::Kind::kResize) {
      Refresh();
      return e;
    }
    // Nobody can see what a key would do while the message hides the screen.
    const bool input = e.kind == Event::Kind::kKey || e.kind == Event::Kind::kMouse;
    if (input && TerminalTooSmall()) continue;
    return e;
  }
}

// A closed display reports input waiting, so a poller goes on to read and receives the end of
// input.
bool Display::InputWaiting() { return !IsOpen() || backend_->InputWaiting(); }

void Display::FlushInput() {
  if (!IsOpen()) return;
  // Reads with a zero timeout until nothing waits. It stops early on kNone or end of script, and
  // still presents the screen again on a resize that arrives while discarding.
  while (backend_->InputWaiting()) {
    const Event e = backend_->ReadEvent(0);
    if (e.kind == Event::Kind::kNone || e.kind == Event::Kind::kEndOfScript) return;
    if (e.kind == Event::Kind::kResize) Refresh();
  }
}

void Display::Bell() {
  if (IsOpen()) backend_->Bell();
}

int64_t Display::NowMs() { return IsOpen() ? backend_->NowMs() : 0; }

void Display::WriteStdoutText(std::string_view text) {
  if (!IsOpen()) {
    PrintStdoutText(text);
    return;
  }
  kept_.Keep(text);
  // Only the text's last line is shown, with tabs as blanks, on the cleared bottom row; the whole
  // text is kept.
  const int row = screen_.Rows();
  screen_.Fill(1, row, screen_.Cols(), row, ' ', 0x07);
  std::string line(LastLine(text));
  for (char& c : line) {
    if (c == '\t') c = ' ';
  }
  screen_.WriteText(1, row, line, 0x07);
  Refresh();
}

int Display::BestTallRows() {
  const int rows = IsOpen() ? backend_->TerminalRows() : screen_.Rows();
  if (rows >= 50) return 50;
  if (rows >= 43) return 43;
  return 25;
}

void Display::SetRows(int rows) {
  // A terminal of 45 rows gives BestTallRows() 43, so SetRows(50) changes nothing while
  // SetRows(43) and SetRows(25) take effect.
  if (rows != 25 && rows != 43 && rows != 50) return;
  if (rows > 25 && BestTallRows() < rows) return;
  screen_.Resize(screen_.Cols(), rows);
  screen_.SetCursor(1, 1);
}

}  // namespace vorn::kit
