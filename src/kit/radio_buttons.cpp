/*
 * Keeps the chosen radio button as the cluster's current item, so setting a value, stepping,
 * clicking and hot keys all change the choice by moving current_.
 */
#include "kit/radio_buttons.h"

#include <algorithm>

#include "kit/dialog.h"

namespace vorn::kit {

RadioButtons::RadioButtons(const RadioButtonsOptions& options)
    : Cluster({options.label, options.label_row, options.label_col, options.row, options.col,
               options.items},
              options.help_index) {
  SetValue(options.value);
}

void RadioButtons::SetValue(int value) {
  // Clamps into 0..Count()-1: with three items a value of 5 chooses item 2 and -1 chooses item 0;
  // an empty cluster holds 0.
  current_ = Count() == 0 ? 0 : std::clamp(value, 0, Count() - 1);
}

std::string RadioButtons::Mark(const Dialog& dialog, int index) const {
  return MarkOf(dialog.options().radio_marks, "( )", index == current_,
                dialog.options().radio_char);
}

// Space steps to the next button, wrapping round.
ControlResult RadioButtons::HandleChar(Dialog&, uint8_t ch) {
  if (ch != ' ' || Count() == 0) return ControlResult::Ignored();
  // Wraps from the last item back to the first: with three items, 2 steps to 0.
  current_ = (current_ + 1) % Count();
  return ControlResult::Taken();
}

ControlResult RadioButtons::HandleClick(Dialog&, int col, int row) {
  const int index = ItemAt(col, row);
  if (index >= 0) current_ = index;
  return ControlResult::Taken();
}

ControlResult RadioButtons::Activate(Dialog&, int item) {
  // Items are numbered from 1 here; a number outside 1..Count() leaves the choice alone but is
  // still taken.
  if (item >= 1 && item <= Count()) current_ = item - 1;
  return ControlResult::Taken();
}

}  // namespace vorn::kit
