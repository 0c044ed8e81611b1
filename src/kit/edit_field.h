// The shared part of text and numeric fields: an optional prompt and a
// one-row field edited with the line editor. Clicks place the cursor, the
// focus puts it after the text, refused characters are reported through the
// dialog's error hook. A protected field is drawn, prompt and all, in the
// protected colour.
#pragma once

#include <string>

#include "kit/control.h"
#include "kit/line_editor.h"

namespace vorn::kit {

struct FieldLayout {
  std::string prompt;  // with '&' before the hot letter; empty: none
  int prompt_row = 0, prompt_col = 0;
  int row = 1, col = 1;  // the field, interior coordinates
  int width = 1;         // cells shown
};

class EditField : public Control {
 public:
  Rect Bounds() const override;
  void Draw(Dialog& dialog, bool focused) override;
  bool TakesLetters() const override { return true; }
  ControlResult HandleCommand(Dialog& dialog, int command) override;
  ControlResult HandleChar(Dialog& dialog, uint8_t ch) override;
  ControlResult HandleClick(Dialog& dialog, int col, int row) override;
  void OnFocus(Dialog& dialog) override;

 protected:
  EditField(FieldLayout layout, int max_length, int help_index);

  LineEditor editor_;

 private:
  FieldLayout layout_;
};

}  // namespace vorn::kit
