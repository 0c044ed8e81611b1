#include "shell/screen_lines.h"

#include "kit/display.h"

namespace vorn::shell {

int ToggledRows(int current_rows, int best_tall_rows) {
  if (best_tall_rows <= 25) return current_rows;
  return current_rows == 25 ? best_tall_rows : 25;
}

bool ScreenLinesAvailable(kit::Display& display) { return display.BestTallRows() > 25; }

bool ToggleScreenLines(kit::Display& display) {
  const int rows = display.screen().Rows();
  const int wanted = ToggledRows(rows, display.BestTallRows());
  if (wanted == rows) return false;
  display.SetRows(wanted);
  return display.screen().Rows() == wanted;
}

}  // namespace vorn::shell
