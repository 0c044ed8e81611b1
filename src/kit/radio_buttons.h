// A cluster of radio buttons, one per row under an optional label; exactly
// one is chosen. Up/Down (and Space) choose the next/previous button, an
// item's hot letter chooses that item. Drawn with the dialog's radio marks:
// "(" + mark-or-blank + ")" and the caption.
#pragma once

#include <string>
#include <vector>

#include "kit/cluster.h"

namespace vorn::kit {

struct RadioButtonsOptions {
  std::string label;           // with '&' before the hot letter; empty: none
  int label_row = 0, label_col = 0;
  int row = 1, col = 1;        // first button
  std::vector<std::string> items;   // captions with '&'
  int value = 0;               // the chosen item, 0-based
  int help_index = 0;
};

// The chosen button is the cluster's current item: moving is choosing.
class RadioButtons : public Cluster {
 public:
  explicit RadioButtons(const RadioButtonsOptions& options);

  int Value() const { return current_; }
  void SetValue(int value);

  ControlResult HandleChar(Dialog& dialog, uint8_t ch) override;
  ControlResult HandleClick(Dialog& dialog, int col, int row) override;
  ControlResult Activate(Dialog& dialog, int item) override;

 private:
  std::string Mark(const Dialog& dialog, int index) const override;
};

}  // namespace vorn::kit
