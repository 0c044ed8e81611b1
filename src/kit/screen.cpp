/*
 * Keeps a row-major grid of character and attribute cells, clips every write to the grid, and
 * counts changes in a generation number. Each write method bumps the generation once per call.
 * Save copies a rectangle out through At, and Restore writes it back cell by cell, skipping cells
 * that no longer fall on the grid.
 */
#include "kit/screen.h"

#include <algorithm>

#include "base/cp437.h"

namespace vorn::kit {

Screen::Screen(int cols, int rows) { Resize(cols, rows); }

void Screen::Resize(int cols, int rows) {
  cols_ = std::max(cols, 0);
  rows_ = std::max(rows, 0);
  cells_.assign(static_cast<size_t>(cols_) * rows_, Cell{});
  ++generation_;
}

Cell Screen::At(int col, int row) const {
  if (!Inside(col, row)) return Cell{};
  // Cells are stored row-major from 1-based positions: on 80 columns, (3,2) is index 1*80+2 = 82.
  return cells_[static_cast<size_t>(row - 1) * cols_ + (col - 1)];
}

void Screen::Put(int col, int row, uint8_t ch, uint8_t attr) {
  // A write outside the grid changes nothing and leaves the generation as it was.
  if (!Inside(col, row)) return;
  cells_[static_cast<size_t>(row - 1) * cols_ + (col - 1)] = Cell{ch, attr};
  ++generation_;
}

void Screen::WriteText(int col, int row, std::string_view cp437, uint8_t attr) {
  if (row < 1 || row > rows_) return;
  // The part of the text that lands on the row, written in one pass.
  const int64_t first = std::max<int64_t>(col, 1);
  // This is computed in 64 bits so that col plus the text length cannot overflow. A text that
  // starts left of column 1 loses its leading bytes: col -2 with "abcdef" writes "def" at columns
  // 1..3.
  const int64_t last =
      std::min<int64_t>(static_cast<int64_t>(col) + static_cast<int64_t>(cp437.size()) - 1, cols_);
  if (last < first) return;
  const char* from = cp437.data() + (first - col);
  Cell* to = &cells_[static_cast<size_t>(row - 1) * cols_ + static_cast<size_t>(first - 1)];
  for (int64_t c = first; c <= last; ++c) *to++ = Cell{static_cast<uint8_t>(*from++), attr};
  ++generation_;
}

void Screen::WriteAttr(int col, int row, int count, uint8_t attr) {
  if (row < 1 || row > rows_) return;
  const int first = std::max(col, 1);
  // A count of zero or less puts last below first, so no cell changes, though the generation still
  // moves on.
  const int64_t last = std::min<int64_t>(static_cast<int64_t>(col) + count - 1, cols_);
  for (int c = first; c <= last; ++c) {
    cells_[static_cast<size_t>(row - 1) * cols_ + (c - 1)].attr = attr;
  }
  ++generation_;
}

void Screen::Fill(int left, int top, int right, int bottom, uint8_t ch, uint8_t attr) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, cols_);
  bottom = std::min(bottom, rows_);
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      cells_[static_cast<size_t>(r - 1) * cols_ + (c - 1)] = Cell{ch, attr};
    }
  }
  ++generation_;
}

SavedArea Screen::Save(int left, int top, int right, int bottom) const {
  SavedArea area;
  area.left = left;
  area.top = top;
  area.right = right;
  area.bottom = bottom;
  // An empty rectangle keeps its edges and no cells, and Restore then ignores it.
  if (right < left || bottom < top) return area;
  area.cells.reserve(static_cast<size_t>(right - left + 1) * (bottom - top + 1));
  for (int r = top; r <= bottom; ++r) {
    // Cells off the grid are saved as default blank cells in attribute 0x07, because At returns a
    // default Cell there.
    for (int c = left; c <= right; ++c) area.cells.push_back(At(c, r));
  }
  return area;
}

void Screen::Restore(const SavedArea& area) {
  if (area.right < area.left || area.bottom < area.top) return;
  const size_t width = static_cast<size_t>(area.right - area.left + 1);
  // If the cell count does not match the rectangle's size, the screen is left untouched.
  if (area.cells.size() != width * (area.bottom - area.top + 1)) return;
  size_t i = 0;
  for (int r = area.top; r <= area.bottom; ++r) {
    for (int c = area.left; c <= area.right; ++c, ++i) {
      // After a Resize the saved rectangle may reach past the grid; those cells are skipped, but i
      // still advances so later cells keep their places.
      if (Inside(c, r)) cells_[static_cast<size_t>(r - 1) * cols_ + (c - 1)] = area.cells[i];
    }
  }
  ++generation_;
}

std::string Screen::RowText(int row) const { return base::Cp437ToUtf8(RowBytes(row)); }

std::string Screen::RowBytes(int row, int col, int count) const {
  std::string out;
  if (row < 1 || row > rows_) return out;
  const int first = std::max(col, 1);
  // A negative count reads to the end of the row.
  const int64_t last = count < 0 ? cols_
                                 : std::min<int64_t>(static_cast<int64_t>(col) + count - 1, cols_);
  for (int c = first; c <= last; ++c) out += static_cast<char>(At(c, row).ch);
  return out;
}

}  // namespace vorn::kit
