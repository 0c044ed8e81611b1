/*
 * Builds VORNTINT's own screen content: a constant colour set, the title and instructions panel
 * written straight onto the screen, and a one-row help window. None of these colours come from the
 * configuration being edited. TintHelpLine creates its window from HelpLineOptions at
 * construction, so its Status must be checked before it is drawn or written.
 */
#include "tint/tint_screen.h"

#include <string>

namespace vorn::tint {
namespace {

constexpr int kHelpRow = 25;

// Each role takes two adjacent bytes: the colour attribute at the role's index and the monochrome
// one right after it. For example, kText gets 0x1E, then 0x07.
void Set(kit::ColourSet& set, int role, uint8_t colour, uint8_t mono) {
  set.bytes[static_cast<size_t>(role)] = colour;
  set.bytes[static_cast<size_t>(role + 1)] = mono;
}

kit::WindowOptions HelpLineOptions(kit::Display& display) {
  kit::WindowOptions options;
  options.left = 1;
  options.top = kHelpRow;
  options.right = display.screen().Cols();
  options.bottom = kHelpRow;
  options.colours = ProgramColours();
  options.framed = false;
  // 30 is 0x1E, the same yellow on blue as kProgramText.
  options.text_attr = static_cast<uint8_t>(display.colour() ? 30 : 7);
  return options;
}

}  // namespace

kit::ColourSet ProgramColours() {
  kit::ColourSet set;
  Set(set, kit::role::kText, kProgramText, 0x07);
  Set(set, kit::role::kFrame, kProgramText, 0x07);
  Set(set, kit::role::kHeader, kComponentsText, 0x0F);
  Set(set, kit::role::kShadow, 0x08, 0x07);
  Set(set, kit::role::kHighlight, kComponentsText, 0x0F);
  Set(set, kit::role::kSelectionBar, 0x70, 0x70);
  Set(set, kit::role::kProtected, 0x17, 0x07);
  Set(set, kit::role::kHotLetter, kComponentsText, 0x0F);
  Set(set, kit::role::kUnselectedCrossRef, kProgramText, 0x07);
  Set(set, kit::role::kMouse, 0x4F, 0x70);
  return set;
}

std::string_view PanelRow(int index) {
  static const std::string rows[kPanelRows] = {
      " \xF0\xF0\xF0  Instructions  \xF0\xF0\xF0 ",
      std::string(24, ' '),
      "o Press Enter to select ",
      "  a Window              ",
      std::string(24, ' '),
      "o Select a window object",
      "  and press Enter       ",
      std::string(24, ' '),
      "o Use arrow keys to     ",
      "  select a color        ",
      std::string(24, ' '),
      "o Use Tab key to        ",
      "  select a palatte      ",
      std::string(24, ' '),
      "o Press Enter to        ",
      "  accept the color      ",
  };
  // An index outside 0 to 15 gives an empty view instead of touching the array.
  return index >= 0 && index < kPanelRows ? std::string_view(rows[index]) : std::string_view();
}

void DrawFixedScreen(kit::Screen& screen) {
  const std::string title = "VORN color configuration";
  // Centred in 80 columns whatever the screen width. The 24-character title gives (80 - 24) / 2 +
  // 1 = 29.
  const int col = (80 - static_cast<int>(title.size())) / 2 + 1;
  screen.WriteText(col, 1, title, kProgramText);
  screen.WriteText(4, 2, "Screen Components ==>", kComponentsText);
  for (int i = 0; i < kPanelRows; ++i) screen.WriteText(1, kPanelTop + i, PanelRow(i), kProgramText);
}

TintHelpLine::TintHelpLine(kit::Display& display) : window_(display, HelpLineOptions(display)) {}

void TintHelpLine::Show(std::string_view help) {
  // Cut to the window width, then padded with blanks, so a short text fully overwrites a longer
  // one shown before.
  std::string text(help.substr(0, static_cast<size_t>(window_.Width())));
  text.resize(static_cast<size_t>(window_.Width()), ' ');
  window_.WriteText(1, 1, text);
}

}  // namespace vorn::tint
