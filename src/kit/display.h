// The pairing of the virtual screen with the backend that presents it, plus
// the little state every component shares: the colour/mono choice, the
// texts meant for standard output while the terminal belongs to the screen,
// and the event reading that the modal loop goes through.
//
// There is no program-wide display: whoever runs a screen makes one and
// hands it to the windows, menus and dialogs that draw on it. It must
// outlive them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backend.h"
#include "kit/screen.h"
#include "kit/stdout_text.h"

namespace vorn::kit {

// The smallest terminal the program runs in.
constexpr int kMinTerminalCols = 80;
constexpr int kMinTerminalRows = 25;
bool TerminalBigEnough(int cols, int rows);
// The message shown (and written to standard error at start-up) when the
// terminal is smaller than kMinTerminalCols x kMinTerminalRows.
std::string TerminalTooSmallMessage(int cols, int rows);

class Display {
 public:
  // Takes the backend over; the screen starts with the given geometry and
  // the backend's colour choice.
  explicit Display(std::unique_ptr<Backend> backend, int cols = 80, int rows = 25);
  // Closes the display (see Close).
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  bool colour() const { return colour_; }
  void set_colour(bool colour) { colour_ = colour; }

  // Gives the terminal back (the backend is destroyed), then prints the
  // texts kept for standard output. Afterwards the screen can still be
  // drawn on but nothing is presented, and every read reports the end of
  // input. Closing twice does nothing.
  void Close();
  bool IsOpen() const { return backend_ != nullptr; }
  // The backend while open (for handing the terminal to a child program).
  Backend& backend() { return *backend_; }

  // Presents the screen through the backend.
  void Refresh();
  // Refreshes, then waits for the next event (negative timeout: forever).
  // Resize events are handled here (screen presented again) and also
  // returned; while the terminal is too small, keys and clicks are dropped.
  Event NextEvent(int timeout_ms = -1);
  // True when a key or click is waiting (it is not consumed).
  bool InputWaiting();
  // Discards every key already waiting.
  void FlushInput();
  void Bell();
  // Milliseconds from an arbitrary start (the backend's clock; 0 when closed).
  int64_t NowMs();

  // Standard-output text: shown on the bottom row (attribute 0x07) and
  // kept while the display is open, printed at once when it is closed.
  void WriteStdoutText(std::string_view text);
  const std::vector<std::string>& KeptStdoutTexts() const { return kept_.Texts(); }

  // Changes the row count (25, 43 or 50); the screen is cleared. A tall
  // count the terminal has no room for changes nothing.
  void SetRows(int rows);
  // The tall row count the terminal has room for: 50 with at least 50
  // rows, else 43 with at least 43, else 25.
  int BestTallRows();
  // True while the terminal is below the minimum size; the too-small
  // message is presented instead of the screen.
  bool TerminalTooSmall();

 private:
  std::unique_ptr<Backend> backend_;
  Screen screen_;
  bool colour_ = true;
  KeptStdout kept_;
};

}  // namespace vorn::kit
