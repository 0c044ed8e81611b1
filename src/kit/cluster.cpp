/*
 * Lays out and draws a column of marked items for check boxes and radio buttons, moves the current
 * item with Up/Down and maps hot letters and clicks to items. Subclasses supply Mark and share
 * current_. Bounds, Draw and ItemAt use the same geometry: the mark at col and the caption at col
 * + 4.
 */
#include "kit/cluster.h"

#include <algorithm>
#include <utility>

#include "kit/dialog.h"

namespace vorn::kit {

Cluster::Cluster(ClusterLayout layout, int help_index) : layout_(std::move(layout)) {
  // The label's hot letter, used when none of the items match.
  hot_ = CaptionHot(layout_.label);
  SetHelpIndex(help_index);
}

Rect Cluster::Bounds() const {
  int width = 0;
  for (const std::string& item : layout_.items) {
    // The width is 4 for the three-character mark and a blank, plus the caption without '&'.
    // "&Bold" gives 8.
    width = std::max(width, 4 + static_cast<int>(CaptionText(item).size()));
  }
  // One row per item; with no items the bottom edge lies above the top.
  const Rect r{layout_.col, layout_.row, layout_.col + width - 1, layout_.row + Count() - 1};
  return WithCaption(r, layout_.label, layout_.label_col, layout_.label_row);
}

void Cluster::Draw(Dialog& dialog, bool focused) {
  Window& window = dialog.window();
  const uint8_t hot = dialog.ControlAttr(dialog_role::kTitleHighlight);
  if (!layout_.label.empty()) {
    const uint8_t attr = dialog.Attr(focused ? role::kSelectedPrompt : role::kPrompt);
    WriteCaption(window, layout_.label_col, layout_.label_row, layout_.label, attr, hot);
  }
  for (int i = 0; i < Count(); ++i) {
    int role = focused ? dialog_role::kHighlightedCluster : dialog_role::kCluster;
    if (focused && i == current_) role = dialog_role::kSelectedClusterItem;
    // The protected colour overrides the focus colours.
    if (Protected()) role = dialog_role::kProtectedCluster;
    const uint8_t attr = dialog.ControlAttr(role);
    window.WriteText(layout_.col, layout_.row + i, Mark(dialog, i) + ' ', attr);
    WriteCaption(window, layout_.col + 4, layout_.row + i,
                 layout_.items[static_cast<size_t>(i)], attr, hot);
  }
  // The cursor sits on the middle character of the current item's mark.
  if (focused) window.SetCursor(layout_.col + 1, layout_.row + current_);
}

ControlResult Cluster::HandleCommand(Dialog&, int command) {
  if (command == cmd::kUp && current_ > 0) {
    --current_;
    return ControlResult::Taken();
  }
  // There is no wrap at either end. Those moves return Ignored so the dialog can use the key.
  if (command == cmd::kDown && current_ + 1 < Count()) {
    ++current_;
    return ControlResult::Taken();
  }
  return ControlResult::Ignored();
}

int Cluster::HotItem(char letter) const {
  for (int i = 0; i < Count(); ++i) {
    // The result is 1-based so that 0 can mean no item. Without a match, the base class answers.
    if (CaptionHot(layout_.items[static_cast<size_t>(i)]) == letter) return i + 1;
  }
  return Control::HotItem(letter);
}

std::string Cluster::MarkOf(const std::string& marks, const char* fallback, bool on,
                           uint8_t on_char) {
  // Only the first three mark characters are used; a shorter string falls back to `fallback`.
  std::string mark = marks.size() >= 3 ? marks.substr(0, 3) : std::string(fallback);
  mark[1] = static_cast<char>(on ? on_char : ' ');
  return mark;
}

int Cluster::ItemAt(int col, int row) const {
  const int index = row - layout_.row;
  // Only the row and the left edge are checked; the right edge is left to Bounds.
  if (index < 0 || index >= Count() || col < layout_.col) return -1;
  return index;
}

}  // namespace vorn::kit
