// The two colour palettes of VORNTINT and the sample beside them.
//
//   foreground palette: text area columns 42-53, rows 19-22, colours 0-15
//   background palette: text area columns 56-67, rows 19-20, colours 0-7
//
// Each palette is a framed window with its label on the frame's top row
// (row 18). Colour n is the cell of three blanks in row n / 4 + 1 and cell
// n % 4 + 1 of its palette, drawn with the colour as background. A marker
// (character 251 in the cell's middle column, white, or black on colours 9
// and up) shows the colour a palette stands at. The sample is "Text Text
// Text" on rows 22 and 23 from column 55 in the attribute being edited.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/colours.h"
#include "kit/display.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace vorn::tint {

enum class Palette { kForeground = 0, kBackground = 1 };

// Label attributes: the active palette's and the others'.
constexpr uint8_t kActiveLabelAttr = 14;
constexpr uint8_t kIdleLabelAttr = 112;
constexpr uint8_t kMarkerChar = 251;

class Palettes {
 public:
  // Frames in `frame_colours` (the main-menu colours being edited).
  Palettes(kit::Display& display, const kit::ColourSet& frame_colours);

  // 0 when both windows fit on the screen.
  int Status() const;
  // Draws both palettes with no marker and both labels idle.
  void Draw();
  // Number of colours and rows of a palette.
  static int Colours(Palette palette) { return palette == Palette::kForeground ? 16 : 8; }
  static int Rows(Palette palette) { return Colours(palette) / 4; }
  // The screen cell (left column, row) of a colour in a palette.
  static int CellColumn(Palette palette, int colour);
  static int CellRow(Palette palette, int colour);

  // Moves a palette's marker to a colour (-1: no marker).
  void Mark(Palette palette, int colour);
  int Marked(Palette palette) const { return marked_[static_cast<int>(palette)]; }
  // Draws the labels: the active palette's in kActiveLabelAttr, the other
  // in kIdleLabelAttr; `any` false makes both idle.
  void ShowActive(Palette palette, bool any = true);

  // The sample in an attribute, or the screen as it was under it.
  void ShowSample(uint8_t attr);
  void HideSample();

 private:
  void DrawCell(Palette palette, int colour, bool marked);

  kit::Display& display_;
  kit::Window foreground_;
  kit::Window background_;
  int marked_[2] = {-1, -1};
  kit::SavedArea under_sample_;
  bool sample_saved_ = false;
};

}  // namespace vorn::tint
