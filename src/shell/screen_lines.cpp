#include "shell/screen_lines.h"

#include "kit/display.h"

namespace vorn::shell {

// Back to 25 rows is always possible, also when the terminal has shrunk
// under a tall screen since it was switched on.
int ToggledRows(int current_rows, int best_tall_rows) {
  if (current_rows != 25) return 25;
  return best_tall_rows > 25 ? best_tall_rows : current_rows;
}

bool ScreenLinesAvailable(kit::Display& display) {
  return display.BestTallRows() > 25 || display.screen().Rows() != 25;
}

bool ToggleScreenLines(kit::Display& display) {
  const int rows = display.screen().Rows();
  const int wanted = ToggledRows(rows, display.BestTallRows());
  if (wanted == rows) return false;
  display.SetRows(wanted);
  return display.screen().Rows() == wanted;
}

}  // namespace vorn::shell
