// A text field: an optional prompt and a one-row field edited with the
// line editor. The picture gives one character per text position ("!" any
// character forced to upper case, "X" any character, "#" or "9" a digit);
// a picture shorter than the maximum length repeats its last character, so
// "!" alone forces the whole text to upper case.
#pragma once

#include <string>
#include <string_view>

#include "kit/edit_field.h"
#include "kit/line_editor.h"

namespace vorn::kit {

struct TextFieldOptions {
  std::string prompt;          // with '&' before the hot letter; empty: none
  int prompt_row = 0, prompt_col = 0;
  int row = 1, col = 1;        // the field, interior coordinates
  int width = 10;              // cells shown
  int max_length = 10;         // characters held
  std::string picture = "X";
  std::string text;            // initial text (passed through the picture)
  int help_index = 0;
};

class TextField : public EditField {
 public:
  explicit TextField(const TextFieldOptions& options);

  const std::string& Text() const { return editor_.Text(); }
  void SetText(std::string_view text);
  LineEditor& editor() { return editor_; }
  const TextFieldOptions& options() const { return opt_; }

  // What the picture makes of a character at a position (-1: refused).
  static int ApplyPicture(std::string_view picture, int pos, uint8_t ch);

 private:
  TextFieldOptions opt_;
};

}  // namespace vorn::kit
