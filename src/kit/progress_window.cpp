/*
 * Writes labels and values at fixed columns of a framed window, and presents the display only when
 * asked. Show and Hide present at once through Flush, which records the time that Update compares
 * against to throttle presentation.
 */
#include "kit/progress_window.h"

#include "kit/picture.h"

namespace vorn::kit {

ProgressWindow::ProgressWindow(Display& display, const ProgressWindowOptions& options)
    : display_(display), opt_(options), window_(display, FramedWindow(options)) {}

void ProgressWindow::Show() {
  window_.Draw();
  Flush();
}

void ProgressWindow::Hide() {
  window_.Hide();
  Flush();
}

void ProgressWindow::SetLabel(int row, std::string_view label) {
  window_.WriteRole(opt_.label_col, row, label, opt_.label_role);
}

// A width of zero or less writes nothing; otherwise the value is cut or blank-padded, so "abc" at
// width 5 becomes "abc  " and covers what a longer earlier value left.
void ProgressWindow::SetValue(int row, std::string_view value, int width) {
  if (width <= 0) return;
  std::string shown(value.substr(0, static_cast<size_t>(width)));
  shown.resize(static_cast<size_t>(width), ' ');
  window_.WriteRole(opt_.value_col, row, shown, opt_.value_role);
}

void ProgressWindow::SetNumber(int row, int64_t value, std::string_view picture) {
  const std::string text = FormatNumber(value, picture);
  SetValue(row, text, static_cast<int>(text.size()));
}

void ProgressWindow::Update() {
  // The first call always presents because nothing was presented yet; with interval 100 and the
  // last present at 1000 ms, a call at 1050 is skipped and one at 1100 presents.
  if (presented_ && display_.NowMs() - presented_at_ < opt_.interval_ms) return;
  Flush();
}

void ProgressWindow::Flush() {
  display_.Refresh();
  presented_at_ = display_.NowMs();
  presented_ = true;
}

}  // namespace vorn::kit
