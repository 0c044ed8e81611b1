// What presents the virtual screen and delivers input: the ncursesw terminal
// backend for the real program, the headless backend for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/keys.h"
#include "kit/screen.h"

namespace vorn::kit {

struct Event {
  enum class Kind {
    kNone,         // timed out, nothing happened
    kKey,          // key holds the DOS key code
    kMouse,        // col/row (1-based) and button (1 left, 2 right) of a click
    kResize,       // the terminal changed size; rows/cols of the terminal given
    kEndOfScript,  // headless only: the key script is used up
  };
  Kind kind = Kind::kNone;
  KeyCode key = 0;
  int col = 0, row = 0, button = 0;
  bool released = false;  // mouse: true for a button release
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Size of the terminal in cells (for the headless backend, as configured).
  virtual int TerminalCols() const = 0;
  virtual int TerminalRows() const = 0;
  // Whether 16 or more colours are available (else monochrome attributes).
  virtual bool HasColour() const = 0;

  // Shows the screen (only what changed since the last call, where it can).
  virtual void Present(const Screen& screen) = 0;
  // Waits up to timeout_ms (negative: forever) for the next event.
  virtual Event ReadEvent(int timeout_ms) = 0;
  // True when a key or click is waiting (does not consume it).
  virtual bool InputWaiting() = 0;
  virtual void Bell() = 0;

  // Hands the terminal to a child program and takes it back afterwards.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;

  // Time in milliseconds from an arbitrary start; injectable for tests.
  virtual int64_t NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
};

}  // namespace vorn::kit
