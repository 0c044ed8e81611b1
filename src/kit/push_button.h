// A push button: a caption (with '&' before its hot letter) centred in a
// button of a given width, with a one-cell shadow right of it and a shadow
// row under it. Pressing it (Enter or Space while focused, its hot key, a
// click) raises its command. The dialog's default button is pressed by
// Enter wherever the focus is (unless another button has the focus).
#pragma once

#include <string>

#include "kit/control.h"

namespace vorn::kit {

struct PushButtonOptions {
  std::string caption;
  int row = 1, col = 1, width = 8;
  int command = 3;
  bool is_default = false;
  int help_index = 0;
};

class PushButton : public Control {
 public:
  explicit PushButton(const PushButtonOptions& options);

  int Command() const { return opt_.command; }
  bool IsDefault() const { return opt_.is_default; }
  const std::string& Caption() const { return opt_.caption; }

  Rect Bounds() const override;
  void Draw(Dialog& dialog, bool focused) override;
  ControlResult HandleCommand(Dialog& dialog, int command) override;
  ControlResult HandleChar(Dialog& dialog, uint8_t ch) override;
  ControlResult HandleClick(Dialog& dialog, int col, int row) override;
  ControlResult Activate(Dialog& dialog, int item) override;

 private:
  PushButtonOptions opt_;
};

}  // namespace vorn::kit
