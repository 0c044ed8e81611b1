// The shared part of check boxes and radio buttons: a column of items, one
// per row under an optional label, each drawn as a three-character mark
// ("[x]", "(*)") and its caption. Up/Down move the current item; an item's
// hot letter selects it through HotItem.
#pragma once

#include <string>
#include <vector>

#include "kit/control.h"

namespace vorn::kit {

struct ClusterLayout {
  std::string label;  // with '&' before the hot letter; empty: none
  int label_row = 0, label_col = 0;
  int row = 1, col = 1;  // first item
  std::vector<std::string> items;  // captions with '&'
};

class Cluster : public Control {
 public:
  int Count() const { return static_cast<int>(layout_.items.size()); }

  Rect Bounds() const override;
  void Draw(Dialog& dialog, bool focused) override;
  ControlResult HandleCommand(Dialog& dialog, int command) override;
  int HotItem(char letter) const override;

 protected:
  Cluster(ClusterLayout layout, int help_index);

  // The mark of item `index`: the dialog's three mark characters with the
  // chosen character or a blank in the middle.
  virtual std::string Mark(const Dialog& dialog, int index) const = 0;
  // Three mark characters from `marks` (or `fallback` when it is short)
  // with `on_char` or a blank in the middle.
  static std::string MarkOf(const std::string& marks, const char* fallback, bool on,
                            uint8_t on_char);
  // The item at an interior position inside Bounds(), or -1.
  int ItemAt(int col, int row) const;

  int current_ = 0;  // the item the cursor is on

 private:
  ClusterLayout layout_;
};

}  // namespace vorn::kit
