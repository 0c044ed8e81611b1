// The one loop every modal screen, dialog, menu and form runs in.
//
// A component never reads input itself: it offers a key map (its command
// processor) and handles what the loop gives it. Each turn the loop lets
// the component paint, presents the screen, waits for input and
//   - ends the run with cmd::kKitEnded when input has run out (the
//     headless backend's end of script);
//   - passes over resizes (the display has presented the screen again for
//     the new terminal size), time-outs and mouse-button releases;
//   - translates a key or click through the component's key map; a key the
//     map does not know becomes a hot-key command when the run binds the
//     program's hot keys (Alt-X 201, Alt-A 205, F5 215);
//   - ends the run at once on a hot-key command when the hot keys are
//     bound, posting it first when the run posts them (201 stays 201, 205
//     and 215 are posted as 205);
//   - otherwise hands the input and its command to the component, whose
//     answer, when it is not cmd::kNone, ends the run and is returned.
// A click whose button the map does not give a command is dropped.
//
// A component that has work to do without input (a list still searching
// for rows that pass its filter) says so with Busy(); the loop then polls
// for input without waiting and calls Work() whenever none came, so a key
// such as Esc still reaches it while it searches. Work() may end the run
// too (a failure found while working).
#pragma once

#include "kit/backend.h"
#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/posted_command.h"

namespace vorn::kit {

// How a modal run treats Alt-X, Alt-A and F5.
struct HotKeys {
  bool bound = false;               // the keys end the run with their command
  PostedCommand* post_to = nullptr;  // and the command is posted here

  // The keys mean nothing special (message boxes, the About box).
  static HotKeys Off() { return {}; }
  // The keys end the run with 201, 205 or 215 and nothing is posted (the
  // main menu, which hands the command to the main loop itself).
  static HotKeys End() { return {true, nullptr}; }
  // The keys end the run and the command is posted for the main loop.
  static HotKeys Post(PostedCommand& posted) { return {true, &posted}; }
};

// True for the three hot-key commands.
bool IsHotKeyCommand(int command);
// The hot-key command of a key (cmd::kNone for other keys).
int HotKeyCommandFor(KeyCode key);

class ModalComponent {
 public:
  virtual ~ModalComponent() = default;

  // The key map the loop translates input through.
  virtual const CommandProcessor& Commands() const = 0;
  // Brings the screen up to date before the loop waits for input.
  virtual void Paint() {}
  // One key or click and the command the key map gave it (cmd::kNone for a
  // key the map does not know). Returns the command that ends the run, or
  // cmd::kNone to go on.
  virtual int Handle(const Event& event, int command) = 0;
  // True while there is work to do without input; Work() does a bounded
  // piece of it and returns cmd::kNone, or a command that ends the run.
  virtual bool Busy() const { return false; }
  virtual int Work() { return cmd::kNone; }
};

// Runs the component until it ends and returns the ending command.
int RunModal(Display& display, ModalComponent& component, const HotKeys& hot_keys = {});

}  // namespace vorn::kit
