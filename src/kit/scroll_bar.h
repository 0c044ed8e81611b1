// A scroll bar laid over a window's frame edge: an arrow at each end, a
// track between them, and a thumb on the track where the position is
// known. Vertical bars run down a column, horizontal bars along a row;
// both are drawn in one attribute (the slider role of the colour set).
// Clicks are told apart by HitTest, in screen coordinates.
#pragma once

#include <cstdint>

#include "kit/screen.h"

namespace vorn::kit {

enum class ScrollHit {
  kNone,         // not on the bar
  kBack,         // the up / left arrow
  kForward,      // the down / right arrow
  kPageBack,     // the track before the thumb (or its first half)
  kPageForward,  // the track after the thumb (or its second half)
  kThumb,
};

class ScrollBar {
 public:
  // The bar's first cell at screen (col, row) and its length in cells
  // (arrows included).
  ScrollBar(bool vertical, int col, int row, int length);

  // Draws the bar; a negative position draws no thumb.
  void Draw(Screen& screen, int32_t position, int32_t scale, uint8_t attr);
  ScrollHit HitTest(int col, int row) const;

  // The track cell (0-based) the thumb is drawn in, -1 when none.
  int ThumbCell() const { return thumb_; }

  static constexpr uint8_t kUpArrow = 24;
  static constexpr uint8_t kDownArrow = 25;
  static constexpr uint8_t kRightArrow = 26;
  static constexpr uint8_t kLeftArrow = 27;
  static constexpr uint8_t kTrack = 177;
  static constexpr uint8_t kThumbChar = 254;

 private:
  int TrackLength() const { return length_ - 2; }
  void Put(Screen& screen, int cell, uint8_t ch, uint8_t attr) const;

  bool vertical_;
  int col_, row_, length_;
  int thumb_ = -1;
};

}  // namespace vorn::kit
