/*
 * Maps a hot-key command onto the one stored posted code, folding both quick-update keys into
 * kQuickUpdate; other commands store nothing.
 */
#include "kit/posted_command.h"

#include "kit/command_processor.h"

namespace vorn::kit {

bool PostedCommand::Post(int command) {
  switch (command) {
    case cmd::kExit:
      code_ = cmd::kExit;
      return true;
    case cmd::kQuickUpdate:
    case cmd::kQuickUpdateF5:
      code_ = cmd::kQuickUpdate;
      return true;
    default:
      return false;
  }
}

}  // namespace vorn::kit
