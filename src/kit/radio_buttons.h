// A cluster of radio buttons, one per row under an optional label; exactly
// one is chosen. Up/Down (and Space) choose the next/previous button, an
// item's hot letter chooses that item. Drawn with the dialog's radio marks:
// "(" + mark-or-blank + ")" and the caption.
#pragma once

#include <string>
#include <vector>

#include "kit/control.h"

namespace vorn::kit {

struct RadioButtonsOptions {
  std::string label;           // with '&' before the hot letter; empty: none
  int label_row = 0, label_col = 0;
  int row = 1, col = 1;        // first button
  std::vector<std::string> items;   // captions with '&'
  int value = 0;               // the chosen item, 0-based
  int help_index = 0;
};

class RadioButtons : public Control {
 public:
  explicit RadioButtons(const RadioButtonsOptions& options);

  int Count() const { return static_cast<int>(opt_.items.size()); }
  int Value() const { return value_; }
  void SetValue(int value);

  Rect Bounds() const override;
  void Draw(Dialog& dialog, bool focused) override;
  ControlResult HandleCommand(Dialog& dialog, int command) override;
  ControlResult HandleChar(Dialog& dialog, uint8_t ch) override;
  ControlResult HandleClick(Dialog& dialog, int col, int row) override;
  int HotItem(char letter) const override;
  ControlResult Activate(Dialog& dialog, int item) override;

 private:
  RadioButtonsOptions opt_;
  int value_ = 0;
};

}  // namespace vorn::kit
