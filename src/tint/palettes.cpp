/*
 * Draws the foreground and background palettes as framed kit windows filled with coloured cells.
 * It tracks each palette's marked colour so that moving a marker redraws only the old cell and the
 * new one. A cell's column and row come from its colour number alone. Draw resets the marker
 * state, so markers are set with Mark after it. The sample saves the screen under it on first
 * display and HideSample puts that back.
 */
#include "tint/palettes.h"

namespace vorn::tint {
namespace {

constexpr int kLabelRow = 18;
constexpr int kForegroundLeft = 42, kBackgroundLeft = 56, kCellsTop = 19;
constexpr int kForegroundLabelCol = 43, kBackgroundLabelCol = 57;
constexpr int kSampleCol = 55, kSampleRow = 22;
constexpr const char* kSampleText = "Text Text Text";

// Twelve columns (left to left + 11) hold four cells of three columns each. The foreground palette
// has 4 rows and the background palette 2. For example, the background window spans columns 56-67,
// rows 19-20.
kit::WindowOptions PaletteWindow(Palette palette, const kit::ColourSet& colours) {
  kit::WindowOptions options;
  options.left = palette == Palette::kForeground ? kForegroundLeft : kBackgroundLeft;
  options.top = kCellsTop;
  options.right = options.left + 11;
  options.bottom = kCellsTop + Palettes::Rows(palette) - 1;
  options.colours = colours;
  return options;
}

}  // namespace

Palettes::Palettes(kit::Display& display, const kit::ColourSet& frame_colours)
    : display_(display),
      foreground_(display, PaletteWindow(Palette::kForeground, frame_colours)),
      background_(display, PaletteWindow(Palette::kBackground, frame_colours)) {}

int Palettes::Status() const {
  // The foreground window's status if it is not OK, otherwise the background window's status.
  return foreground_.Status() != kit::kit_status::kOk ? foreground_.Status() : background_.Status();
}

int Palettes::CellColumn(Palette palette, int colour) {
  const int left = palette == Palette::kForeground ? kForegroundLeft : kBackgroundLeft;
  // For example, foreground colour 6 gives column 42 + 2 * 3 = 48, and CellRow gives row 19 + 1 =
  // 20.
  return left + (colour % 4) * 3;
}

int Palettes::CellRow(Palette, int colour) { return kCellsTop + colour / 4; }

void Palettes::Draw() {
  foreground_.Draw();
  background_.Draw();
  for (Palette palette : {Palette::kForeground, Palette::kBackground}) {
    for (int colour = 0; colour < Colours(palette); ++colour) DrawCell(palette, colour, false);
    // Every cell was just painted without a marker, so any earlier marked colour is forgotten;
    // otherwise Mark would erase a marker that is no longer drawn.
    marked_[static_cast<int>(palette)] = -1;
  }
  ShowActive(Palette::kForeground, false);
}

void Palettes::DrawCell(Palette palette, int colour, bool marked) {
  kit::Screen& screen = display_.screen();
  const int col = CellColumn(palette, colour);
  const int row = CellRow(palette, colour);
  // The colour goes into the background nibble with a black foreground, so the blanks show as a
  // solid block. For example, 15 * 16 gives 240, which still fits in a byte.
  const auto attr = static_cast<uint8_t>(colour * 16);
  screen.Fill(col, row, col + 2, row, ' ', attr);
  if (marked) {
    // Black ink on colours 9 and up and white ink below, OR'd into the cell's background.
    const uint8_t ink = colour >= 9 ? 0x00 : 0x0F;
    screen.Put(col + 1, row, kMarkerChar, static_cast<uint8_t>(attr | ink));
  }
}

void Palettes::Mark(Palette palette, int colour) {
  int& marked = marked_[static_cast<int>(palette)];
  // The old marker is erased first. A colour outside the palette, such as 16 for the foreground or
  // -1, leaves no marker.
  if (marked >= 0) DrawCell(palette, marked, false);
  marked = colour >= 0 && colour < Colours(palette) ? colour : -1;
  if (marked >= 0) DrawCell(palette, marked, true);
}

void Palettes::ShowActive(Palette palette, bool any) {
  kit::Screen& screen = display_.screen();
  // With `any` false, both flags are false and both labels are drawn idle.
  const bool foreground = any && palette == Palette::kForeground;
  const bool background = any && palette == Palette::kBackground;
  screen.WriteText(kForegroundLabelCol, kLabelRow, "ForeGround",
                   foreground ? kActiveLabelAttr : kIdleLabelAttr);
  screen.WriteText(kBackgroundLabelCol, kLabelRow, "BackGround",
                   background ? kActiveLabelAttr : kIdleLabelAttr);
}

void Palettes::ShowSample(uint8_t attr) {
  kit::Screen& screen = display_.screen();
  const int width = static_cast<int>(std::string_view(kSampleText).size());
  // The screen is saved only on the first call, so later calls while the sample is up do not save
  // the sample itself, and HideSample brings back what was there before.
  if (!sample_saved_) {
    under_sample_ = screen.Save(kSampleCol, kSampleRow, kSampleCol + width - 1, kSampleRow + 1);
    sample_saved_ = true;
  }
  screen.WriteText(kSampleCol, kSampleRow, kSampleText, attr);
  screen.WriteText(kSampleCol, kSampleRow + 1, kSampleText, attr);
}

void Palettes::HideSample() {
  // Does nothing unless ShowSample ran since the last restore.
  if (!sample_saved_) return;
  display_.screen().Restore(under_sample_);
  sample_saved_ = false;
}

}  // namespace vorn::tint
