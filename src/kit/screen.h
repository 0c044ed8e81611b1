// The virtual DOS text screen: a grid of code-page-437 character bytes with
// attribute bytes (foreground low nibble, background high nibble; all sixteen
// backgrounds are bright, blinking is off). Every screen of the program draws
// here; backends present it and tests read it. Positions are 1-based
// (column, row); writes outside the grid are clipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::kit {

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A saved rectangle of cells, as taken by Screen::Save.
struct SavedArea {
  int left = 0, top = 0, right = -1, bottom = -1;
  std::vector<Cell> cells;
};

class Screen {
 public:
  explicit Screen(int cols = 80, int rows = 25);

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  // Changes the geometry; every cell becomes a blank in attribute 0x07.
  void Resize(int cols, int rows);

  Cell At(int col, int row) const;
  uint8_t AttrAt(int col, int row) const { return At(col, row).attr; }
  void Put(int col, int row, uint8_t ch, uint8_t attr);
  // Writes CP437 bytes from (col,row) rightwards, clipped at the right edge.
  void WriteText(int col, int row, std::string_view cp437, uint8_t attr);
  // Changes only the attributes of a run of cells.
  void WriteAttr(int col, int row, int count, uint8_t attr);
  void Fill(int left, int top, int right, int bottom, uint8_t ch, uint8_t attr);
  void Clear(uint8_t ch, uint8_t attr) { Fill(1, 1, cols_, rows_, ch, attr); }

  SavedArea Save(int left, int top, int right, int bottom) const;
  void Restore(const SavedArea& area);

  // Cursor: position and whether it is shown (normal shape) or hidden.
  void SetCursor(int col, int row) { cursor_col_ = col; cursor_row_ = row; }
  void ShowCursor(bool shown) { cursor_shown_ = shown; }
  int CursorCol() const { return cursor_col_; }
  int CursorRow() const { return cursor_row_; }
  bool CursorShown() const { return cursor_shown_; }

  // Text of one row as UTF-8 (through the CP437 table), for tests and dumps.
  std::string RowText(int row) const;
  // The raw CP437 bytes of a run of cells.
  std::string RowBytes(int row, int col = 1, int count = -1) const;
  // Incremented by every change; backends use it to skip unchanged frames.
  uint64_t Generation() const { return generation_; }

 private:
  bool Inside(int col, int row) const {
    return col >= 1 && row >= 1 && col <= cols_ && row <= rows_;
  }
  int cols_;
  int rows_;
  std::vector<Cell> cells_;
  int cursor_col_ = 1;
  int cursor_row_ = 1;
  bool cursor_shown_ = false;
  uint64_t generation_ = 0;
};

}  // namespace vorn::kit
