// The window a long run shows its progress in: a framed window of labelled
// value rows (the cataloging run's Add/Update window: the folder, archive
// and file being read and the growing counts). Labels are written at
// `label_col` of their row, values at `value_col`, cut or blank-padded to
// their width; numbers go through a number picture.
//
// The run updates the values for every item it handles; showing every
// change on the terminal would slow it down, so Update() presents the
// screen at most once per `interval_ms` and Flush() presents it at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/colours.h"
#include "kit/display.h"
#include "kit/window.h"

namespace vorn::kit {

struct ProgressWindowOptions : WindowLook {
  ProgressWindowOptions() { Place(10, 10, 70, 18); }
  int label_col = 2;
  int value_col = 16;
  int label_role = role::kText;
  int value_role = role::kText;
  int interval_ms = 100;
};

class ProgressWindow {
 public:
  ProgressWindow(Display& display, const ProgressWindowOptions& options);

  // 0 when the window fits on the screen; a kit_status number otherwise.
  int Status() const { return window_.Status(); }
  // Draws the window (empty) and presents it.
  void Show();
  // Takes the window off the screen and presents what was under it.
  void Hide();

  // Writes a label on its row.
  void SetLabel(int row, std::string_view label);
  // Writes a value on its row, cut or padded to `width` characters.
  void SetValue(int row, std::string_view value, int width);
  // Writes a number through a number picture ("##,###").
  void SetNumber(int row, int64_t value, std::string_view picture);

  // Presents the screen when `interval_ms` went by since it was last done.
  void Update();
  void Flush();

  Window& window() { return window_; }

 private:
  Display& display_;
  ProgressWindowOptions opt_;
  Window window_;
  int64_t presented_at_ = 0;
  bool presented_ = false;
};

}  // namespace vorn::kit
