// A pick list: a dialog control showing a window of `height` items of a
// list held in memory (the printer table, the volume names, the entries
// of a directory), one per row, with the highlighted item marked and a
// scroll bar beside the window. The label above it names its hot key.
//
// Keys while it has the focus: Up/Down move the highlight, PgUp/PgDn by a
// window, Home/End to the first/last item; a typed letter or digit moves
// it to the next item (after the highlighted one, wrapping round) whose
// first letter or digit it is, ignoring case and leading marks. Enter is
// left to the dialog (its default button) unless `enter_command` is set,
// which Enter and a click on the highlighted item then raise. A click on
// an item highlights it; clicks on the scroll bar scroll.
//
// The dialog's event hook sees every move (the caller reads Current()).
#pragma once

#include <string>
#include <vector>

#include "kit/control.h"
#include "kit/scroll_bar.h"

namespace vorn::kit {

struct PickListOptions {
  std::string label;           // with '&' before the hot letter; empty: none
  int label_row = 0, label_col = 0;
  int row = 1, col = 1;        // the window's top-left item cell, interior coordinates
  int width = 14;              // characters shown of each item
  int height = 8;              // items shown
  bool scroll_bar = true;      // in the column right of the window
  std::vector<std::string> items;
  int current = 0;
  int enter_command = 0;       // 0: Enter goes to the dialog
  int help_index = 0;
};

class PickList : public Control {
 public:
  explicit PickList(const PickListOptions& options);

  int Count() const { return static_cast<int>(items_.size()); }
  // The highlighted item (0-based; 0 in an empty list).
  int Current() const { return current_; }
  // Its text; empty in an empty list.
  std::string CurrentItem() const;
  const std::vector<std::string>& Items() const { return items_; }
  // The first item in the window.
  int Top() const { return top_; }
  void SetCurrent(int index);
  // Replaces the items (a directory read again) and highlights `current`.
  void SetItems(std::vector<std::string> items, int current = 0);
  // The next item after `from`, wrapping round, whose first letter or
  // digit is `letter` (either case); -1 when none.
  int FindByLetter(char letter, int from) const;

  Rect Bounds() const override;
  void Draw(Dialog& dialog, bool focused) override;
  ControlResult HandleCommand(Dialog& dialog, int command) override;
  ControlResult HandleChar(Dialog& dialog, uint8_t ch) override;
  ControlResult HandleClick(Dialog& dialog, int col, int row) override;

 private:
  void Scroll();  // brings the highlighted item into the window
  int LastIndex() const { return std::max(Count() - 1, 0); }

  PickListOptions opt_;
  std::vector<std::string> items_;
  int current_ = 0;
  int top_ = 0;
  ScrollBar bar_;
};

}  // namespace vorn::kit
