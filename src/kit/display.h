// The program-wide pairing of the virtual screen with its backend, plus the
// small amount of state every component shares: the colour/mono choice, the
// bottom-row text queue for output that must not hit the terminal directly,
// and the event reading that all modal loops go through.
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"
#include "kit/screen.h"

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
  // Installs the process-wide display. The backend is owned from then on.
  static void Install(std::unique_ptr<Backend> backend, int cols = 80, int rows = 25);
  static void Uninstall();
  static bool Installed();
  static Display& Get();

  Screen& screen() { return screen_; }
  Backend& backend() { return *backend_; }
  bool colour() const { return colour_; }
  void set_colour(bool colour) { colour_ = colour; }

  // Presents the screen through the backend.
  void Refresh();
  // Refreshes, then waits for the next event (negative timeout: forever).
  // Resize events are handled here (screen redrawn and clipped) and also returned.
  Event NextEvent(int timeout_ms = -1);
  // Waits for a key or a click; clicks come back as Kind::kMouse.
  Event WaitKeyOrClick();
  // Discards every key already waiting.
  void FlushInput();
  void Bell() { backend_->Bell(); }

  // Changes the row count (25, 43 or 50); the screen is cleared. A tall
  // count the terminal has no room for changes nothing.
  void SetRows(int rows);
  // The tall row count the terminal has room for: 50 with at least 50
  // rows, else 43 with at least 43, else 25.
  int BestTallRows();
  // True while the terminal is below the minimum size; the too-small
  // message is presented instead of the screen, and keys and clicks are
  // held back until it grows.
  bool TerminalTooSmall();

 private:
  Display(std::unique_ptr<Backend> backend, int cols, int rows);
  std::unique_ptr<Backend> backend_;
  Screen screen_;
  bool colour_ = true;
};

}  // namespace vorn::kit
