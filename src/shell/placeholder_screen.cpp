#include "shell/placeholder_screen.h"

#include <string>

#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/window.h"
#include "shell/message_forms.h"
#include "shell/posted_command.h"

namespace vorn::shell {

int RunPlaceholderScreen(std::string_view title, bool posts_hot_keys) {
  kit::WindowOptions options;
  options.left = 21;
  options.top = 10;
  options.right = 60;
  options.bottom = 13;
  options.colours = CurrentMessageFormColours().request_window;
  options.title = " " + std::string(title) + " ";
  options.shadow = true;
  kit::Window window(options);
  window.Draw();
  window.WriteRole(2, 2, "Not available in this version.", kit::role::kText);
  window.WriteRole(2, 3, "Press Esc to return.", kit::role::kHighlight);

  kit::CommandProcessor commands;
  commands.AddKey(kit::keys::kEsc, kit::cmd::kCancel);
  commands.AddKey(kit::keys::kEnter, kit::cmd::kAccept);
  commands.MapMouseButton(1, kit::cmd::kAccept);
  if (posts_hot_keys) BindPostingKeys(commands);
  kit::Display& display = kit::Display::Get();
  for (;;) {
    kit::Event event = display.NextEvent(-1);
    if (event.kind == kit::Event::Kind::kEndOfScript) return kit::cmd::kKitEnded;
    const int command = commands.Translate(event);
    if (command == kit::cmd::kAccept || command == kit::cmd::kCancel) return command;
    if (PostIfHotKey(command)) return command;
  }
}

}  // namespace vorn::shell
