// VORNTINT's fixed screen: the title, the pointer to the menu bar, the
// instructions panel and the help line on row 25, all in the program's own
// colours (yellow on blue), which do not depend on the file being edited.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/colours.h"
#include "kit/display.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace vorn::tint {

// The program's own colour set: text 0x1E, and the menu's other roles.
kit::ColourSet ProgramColours();
constexpr uint8_t kProgramText = 0x1E;
constexpr uint8_t kComponentsText = 0x1F;
constexpr uint8_t kBackgroundChar = 176;

// Row 1: "VORN color configuration" centred; row 2 from column 4: "Screen
// Components ==>"; rows 4 to 19 from column 1: the instructions panel.
void DrawFixedScreen(kit::Screen& screen);

// The instructions panel, one 24-character text per row from row 4.
constexpr int kPanelTop = 4;
constexpr int kPanelRows = 16;
std::string_view PanelRow(int index);

// The help line: row 25 across the whole width, text attribute 30 on colour
// displays and 7 on monochrome ones.
class TintHelpLine {
 public:
  explicit TintHelpLine(kit::Display& display);
  int Status() const { return window_.Status(); }
  void Draw() { window_.Draw(); }
  void Hide() { window_.Hide(); }
  // Writes the text padded with blanks to the width.
  void Show(std::string_view help);

 private:
  kit::Window window_;
};

}  // namespace vorn::tint
