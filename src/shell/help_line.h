// The help line: screen row 1, showing the help text of the highlighted
// main menu item.
#pragma once

#include <memory>
#include <string_view>

#include "kit/colours.h"
#include "kit/display.h"
#include "kit/window.h"

namespace vorn::shell {

class HelpLine {
 public:
  // A one-row window over the whole width of row 1 of the display in the
  // main-menu colours, text attribute 14 on colour displays and 7 on
  // monochrome ones.
  HelpLine(kit::Display& display, const kit::ColourSet& main_menu_colours);
  // 0 when the window could be made.
  int Status() const { return window_.Status(); }
  void Draw();
  // Writes the text padded with blanks to the width (empty blanks the line).
  void Show(std::string_view help);

 private:
  kit::Window window_;
};

}  // namespace vorn::shell
