/*
 * Shows a fixed framed box titled with the command's name and waits in kit::WaitForCommand until
 * Esc, Enter, a button-1 click or, when posting is enabled, a posting hot key ends it, returning
 * that command.
 */
#include "shell/placeholder_screen.h"

#include <string>

#include "kit/command_processor.h"
#include "kit/key_wait.h"
#include "kit/window.h"

namespace vorn::shell {

int RunPlaceholderScreen(ProgramContext& context, std::string_view title, bool posts_hot_keys) {
  kit::WindowOptions options;
  options.left = 21;
  options.top = 10;
  options.right = 60;
  options.bottom = 13;
  options.colours = context.forms.colours().request_window;
  options.title = " " + std::string(title) + " ";
  options.shadow = true;
  // The box covers columns 21 to 60 and rows 10 to 13, and its two text lines sit on rows 2 and 3
  // inside it.
  kit::Window window(context.display, options);
  window.Draw();
  window.WriteRole(2, 2, "Not available in this version.", kit::role::kText);
  window.WriteRole(2, 3, "Press Esc to return.", kit::role::kHighlight);

  kit::CommandProcessor commands;
  commands.AddKey(kit::keys::kEsc, kit::cmd::kCancel);
  commands.AddKey(kit::keys::kEnter, kit::cmd::kAccept);
  commands.MapMouseButton(1, kit::cmd::kAccept);
  // Without posting, HotKeys::Off is passed, so Alt-X, Alt-A and F5 get no posting rule here.
  const kit::HotKeys hot_keys = posts_hot_keys ? context.PostingHotKeys() : kit::HotKeys::Off();
  return kit::WaitForCommand(context.display, commands, hot_keys);
}

}  // namespace vorn::shell
