/*
 * Check boxes built on Cluster. The base class does layout, drawing and movement, while this class
 * keeps one on/off flag per item and supplies the mark. Space, a click and a hot-letter activation
 * all end in Toggle on one item.
 */
#include "kit/check_boxes.h"

#include "kit/dialog.h"

namespace vorn::kit {

CheckBoxes::CheckBoxes(const CheckBoxesOptions& options)
    : Cluster({options.label, options.label_row, options.label_col, options.row, options.col,
               options.items},
              options.help_index) {
  // Initial states beyond the item count are ignored; missing ones start off.
  checked_.assign(options.items.size(), false);
  for (size_t i = 0; i < checked_.size() && i < options.checked.size(); ++i) {
    checked_[i] = options.checked[i];
  }
}

bool CheckBoxes::Checked(int index) const {
  // An out-of-range index reads as unchecked, and SetChecked ignores it, so such a toggle changes
  // nothing.
  return index >= 0 && index < Count() && checked_[static_cast<size_t>(index)];
}

void CheckBoxes::SetChecked(int index, bool on) {
  if (index >= 0 && index < Count()) checked_[static_cast<size_t>(index)] = on;
}

void CheckBoxes::Toggle(int index) { SetChecked(index, !Checked(index)); }

std::string CheckBoxes::Mark(const Dialog& dialog, int index) const {
  // With marks "[ ]" and check_char 'X', a checked item draws as "[X]".
  return MarkOf(dialog.options().check_marks, "[ ]", Checked(index), dialog.options().check_char);
}

ControlResult CheckBoxes::HandleChar(Dialog&, uint8_t ch) {
  if (ch != ' ' || Count() == 0) return ControlResult::Ignored();
  Toggle(current_);
  return ControlResult::Taken();
}

ControlResult CheckBoxes::HandleClick(Dialog&, int col, int row) {
  const int index = ItemAt(col, row);
  // A click outside the items is still consumed but changes nothing.
  if (index < 0) return ControlResult::Taken();
  current_ = index;
  Toggle(index);
  return ControlResult::Taken();
}

ControlResult CheckBoxes::Activate(Dialog&, int item) {
  // `item` is 1-based, as HotItem returns it, so item 2 toggles index 1.
  if (item >= 1 && item <= Count()) {
    current_ = item - 1;
    Toggle(current_);
  }
  return ControlResult::Taken();
}

}  // namespace vorn::kit
