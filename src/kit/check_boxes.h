// A cluster of check boxes, one per row under an optional label. Up/Down
// move between the boxes, Space toggles the current one, an item's hot
// letter (Alt+letter, or the plain letter while the cluster has the focus)
// toggles that item. Each box is drawn with the dialog's check marks:
// "[" + mark-or-blank + "]" and the caption.
#pragma once

#include <string>
#include <vector>

#include "kit/cluster.h"

namespace vorn::kit {

struct CheckBoxesOptions {
  std::string label;           // with '&' before the hot letter; empty: none
  int label_row = 0, label_col = 0;
  int row = 1, col = 1;        // first box
  std::vector<std::string> items;   // captions with '&'
  std::vector<bool> checked;        // initial states (missing ones: off)
  int help_index = 0;
};

class CheckBoxes : public Cluster {
 public:
  explicit CheckBoxes(const CheckBoxesOptions& options);

  bool Checked(int index) const;
  void SetChecked(int index, bool on);
  int Current() const { return current_; }

  ControlResult HandleChar(Dialog& dialog, uint8_t ch) override;
  ControlResult HandleClick(Dialog& dialog, int col, int row) override;
  ControlResult Activate(Dialog& dialog, int item) override;

 private:
  std::string Mark(const Dialog& dialog, int index) const override;
  void Toggle(int index);

  std::vector<bool> checked_;
};

}  // namespace vorn::kit
