#include "shell/posted_command.h"

#include "kit/keys.h"

namespace vorn::shell {
namespace {

// The code in the first byte; the second byte and the three after it are
// kept for compatibility with screens that look at them, always zero here.
std::array<uint8_t, 5> posted{};

}  // namespace

void BindPostingKeys(kit::CommandProcessor& commands) {
  commands.AddKey(kit::keys::kAltX, command::kExit);
  commands.AddKey(kit::keys::kAltA, command::kQuickUpdate);
  commands.AddKey(kit::keys::kF5, command::kQuickUpdateF5);
}

bool PostIfHotKey(int code) {
  switch (code) {
    case command::kExit:
      posted[0] = command::kExit;
      return true;
    case command::kQuickUpdate:
    case command::kQuickUpdateF5:
      posted[0] = command::kQuickUpdate;
      return true;
    default:
      return false;
  }
}

int PostedCommand() { return posted[0]; }

void ClearPostedCommand() { posted.fill(0); }

}  // namespace vorn::shell
