/*
 * Wraps an unframed one-row kit window on row 1. Draw paints it, and Show rewrites its whole width
 * with the given help text.
 */
#include "shell/help_line.h"

#include <string>

namespace vorn::shell {
namespace {

kit::WindowOptions HelpLineOptions(const kit::ColourSet& colours, int cols, bool colour) {
  kit::WindowOptions options;
  options.left = 1;
  options.top = 1;
  options.right = cols;
  options.bottom = 1;
  options.colours = colours;
  options.framed = false;
  options.text_attr = static_cast<uint8_t>(colour ? 14 : 7);
  return options;
}

}  // namespace

HelpLine::HelpLine(kit::Display& display, const kit::ColourSet& main_menu_colours)
    : window_(display,
              HelpLineOptions(main_menu_colours, display.screen().Cols(), display.colour())) {}

void HelpLine::Draw() { window_.Draw(); }

void HelpLine::Show(std::string_view help) {
  // Cutting then padding to the width writes every cell, so nothing of a longer earlier text is
  // left behind.
  std::string text(help.substr(0, window_.Width()));
  text.resize(window_.Width(), ' ');
  window_.WriteText(1, 1, text);
}

}  // namespace vorn::shell
