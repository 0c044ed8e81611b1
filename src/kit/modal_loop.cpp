/*
 * Runs a component's paint, wait and dispatch loop over a Display, with a hot-key fallback for
 * keys the component's map leaves untranslated.
 */
#include "kit/modal_loop.h"

namespace vorn::kit {
namespace {

using Kind = Event::Kind;

// The command of one input, or cmd::kNone.
int CommandOf(const ModalComponent& component, const Event& event, const HotKeys& hot_keys) {
  // The component's map goes first; only an untranslated key, never a click, falls back to Alt-X,
  // Alt-A or F5, and only when hot keys are bound.
  const int command = component.Commands().Translate(event);
  if (command != cmd::kNone || event.kind != Kind::kKey || !hot_keys.bound) return command;
  return HotKeyCommandFor(event.key);
}

}  // namespace

bool IsHotKeyCommand(int command) {
  return command == cmd::kExit || command == cmd::kQuickUpdate || command == cmd::kQuickUpdateF5;
}

int HotKeyCommandFor(KeyCode key) {
  switch (key) {
    case keys::kAltX: return cmd::kExit;
    case keys::kAltA: return cmd::kQuickUpdate;
    case keys::kF5: return cmd::kQuickUpdateF5;
    default: return cmd::kNone;
  }
}

int RunModal(Display& display, ModalComponent& component, const HotKeys& hot_keys) {
  for (;;) {
    component.Paint();
    const bool busy = component.Busy();
    // A busy component polls with a zero timeout; an idle one waits without limit.
    const Event event = display.NextEvent(busy ? 0 : -1);
    switch (event.kind) {
      case Kind::kEndOfScript:
        return cmd::kKitEnded;
      case Kind::kNone:
        if (busy) {
          if (const int result = component.Work(); result != cmd::kNone) return result;
        }
        continue;
      case Kind::kResize:
        continue;
      case Kind::kMouse:
        if (event.released) continue;
        break;
      case Kind::kKey:
        break;
    }
    const int command = CommandOf(component, event, hot_keys);
    // An untranslated click is dropped, but an untranslated key still reaches Handle with
    // cmd::kNone.
    if (event.kind == Kind::kMouse && command == cmd::kNone) continue;
    if (hot_keys.bound && IsHotKeyCommand(command)) {
      if (hot_keys.post_to != nullptr) hot_keys.post_to->Post(command);
      return command;
    }
    const int result = component.Handle(event, command);
    if (result != cmd::kNone) return result;
  }
}

}  // namespace vorn::kit
