// The modal screen that stands in for a command whose screen is not built
// yet. When it stands in for one of the screens that post hot keys, it
// closes on Alt-X, Alt-A and F5 and leaves the command for the main loop.
#pragma once

#include <string_view>

#include "shell/program_context.h"

namespace vorn::shell {

// Shows a framed box titled with the command's name; Esc or Enter closes it.
// Returns the command that closed it (3, 4, 5, or a posted 201/205/215).
int RunPlaceholderScreen(ProgramContext& context, std::string_view title, bool posts_hot_keys);

}  // namespace vorn::shell
