// Waiting for one key, or for one command, through the modal loop: the
// waits of the message box, the key prompt, the About box and screens that
// only show something until a key closes them; and taking the keys typed
// ahead while work goes on.
#pragma once

#include <functional>
#include <vector>

#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "kit/modal_loop.h"

namespace vorn::kit {

struct KeyWaitOptions {
  // Keys for which this is false are dropped (empty: every key counts).
  std::function<bool(KeyCode)> accept;
  // Whether a click counts: the left button as Enter, the right one as Esc.
  bool clicks = true;
  // What the wait returns when input runs out.
  KeyCode at_end = keys::kEsc;
};

// Waits for a key (or click) the options accept and returns its key code.
KeyCode WaitForKey(Display& display, const KeyWaitOptions& options = {});

// Every key already typed and waiting, in the order typed, without waiting
// for more; clicks waiting among them are dropped. For work that looks at
// the keyboard between steps (Esc to stop a printout).
std::vector<KeyCode> TakeWaitingKeys(Display& display);

// Waits until the key map turns a key or click into an ending command (any
// command outside the kit's own 10..29) and returns it; cmd::kKitEnded when
// input runs out.
int WaitForCommand(Display& display, const CommandProcessor& commands,
                   const HotKeys& hot_keys = {});

}  // namespace vorn::kit
