/*
 * Draws a scroll bar as cells along one screen line and maps clicks back to its parts. Draw writes
 * both arrows and the track, then records in thumb_ the track cell where the thumb landed. HitTest
 * reads thumb_ to split the track into page-back and page-forward parts, so its answers follow the
 * latest Draw.
 */
#include "kit/scroll_bar.h"

#include <algorithm>

namespace vorn::kit {

ScrollBar::ScrollBar(bool vertical, int col, int row, int length)
    : vertical_(vertical), col_(col), row_(row), length_(std::max(length, 0)) {}

void ScrollBar::Put(Screen& screen, int cell, uint8_t ch, uint8_t attr) const {
  if (vertical_) {
    screen.Put(col_, row_ + cell, ch, attr);
  } else {
    screen.Put(col_ + cell, row_, ch, attr);
  }
}

void ScrollBar::Draw(Screen& screen, int32_t position, int32_t scale, uint8_t attr) {
  thumb_ = -1;
  if (length_ < 2) return;
  Put(screen, 0, vertical_ ? kUpArrow : kLeftArrow, attr);
  Put(screen, length_ - 1, vertical_ ? kDownArrow : kRightArrow, attr);
  const int track = TrackLength();
  for (int i = 0; i < track; ++i) Put(screen, i + 1, kTrack, attr);
  if (track < 1 || position < 0 || scale <= 0) return;
  const int64_t clamped = std::clamp<int64_t>(position, 0, scale);
  // The position is clamped into [0, scale] and mapped in 64 bits onto track cells 0 to track-1;
  // e.g. track 20, scale 1000 and position 500 give 500*19/1000 = 9.
  thumb_ = static_cast<int>(clamped * (track - 1) / scale);
  Put(screen, thumb_ + 1, kThumbChar, attr);
}

ScrollHit ScrollBar::HitTest(int col, int row) const {
  const int cell = vertical_ ? row - row_ : col - col_;
  const bool on_line = vertical_ ? col == col_ : row == row_;
  if (!on_line || cell < 0 || cell >= length_) return ScrollHit::kNone;
  if (cell == 0) return ScrollHit::kBack;
  if (cell == length_ - 1) return ScrollHit::kForward;
  const int at = cell - 1;
  if (thumb_ < 0) return at < TrackLength() / 2 ? ScrollHit::kPageBack : ScrollHit::kPageForward;
  if (at == thumb_) return ScrollHit::kThumb;
  return at < thumb_ ? ScrollHit::kPageBack : ScrollHit::kPageForward;
}

}  // namespace vorn::kit
