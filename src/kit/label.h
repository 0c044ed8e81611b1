// Static text in a dialog. A label never takes the focus; when its text
// carries an '&' hot letter, that letter moves the focus to the next control
// in tab order (the control the label names).
#pragma once

#include <string>

#include "kit/control.h"

namespace vorn::kit {

struct LabelOptions {
  std::string text;
  int row = 1, col = 1;
  bool centred = false;   // centre the text on its row (col is then ignored)
};

class Label : public Control {
 public:
  explicit Label(const LabelOptions& options);

  void SetText(std::string_view text) { opt_.text = std::string(text); }
  const std::string& Text() const { return opt_.text; }

  Rect Bounds() const override;
  void Draw(Dialog& dialog, bool focused) override;
  bool Focusable() const override { return false; }

  // Interior width the label is centred in (set by the dialog).
  void SetCentreWidth(int width) { centre_width_ = width; }

 private:
  int Column() const;
  LabelOptions opt_;
  int centre_width_ = 0;
};

}  // namespace vorn::kit
