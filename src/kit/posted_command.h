// The posted command: a hot key seen inside a modal screen (Alt-X, Alt-A or
// F5) is stored here, the screen closes, and the main loop hands the code
// to the main menu, which returns it at once. The program keeps one, and
// the modal loop stores into it for the screens that post their hot keys.
#pragma once

namespace vorn::kit {

class PostedCommand {
 public:
  // Stores cmd::kExit for kExit and cmd::kQuickUpdate for kQuickUpdate or
  // kQuickUpdateF5; true for these three, false (nothing stored) for any
  // other command.
  bool Post(int command);
  // The code waiting for the main loop (0 = none).
  int Code() const { return code_; }
  void Clear() { code_ = 0; }

 private:
  int code_ = 0;
};

}  // namespace vorn::kit
