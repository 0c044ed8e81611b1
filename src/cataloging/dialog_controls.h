// What the Catalog and Defaults dialogs share: compact descriptions of
// their text fields and push buttons.
#pragma once

#include <string>
#include <string_view>

#include "kit/dialog.h"
#include "kit/message_forms.h"

namespace vorn::cataloging {

// A text field with its prompt, in dialog-interior positions.
struct FieldSpec {
  const char* prompt;
  int row;
  int prompt_col;
  int col;
  int width;
  int max_length;
  const char* picture;
  int help_index;
};

struct ButtonSpec {
  const char* caption;
  int row;
  int col;
  int command;
  bool is_default;
  int help_index;
};

kit::TextField* AddNameField(kit::Dialog& dialog, const FieldSpec& spec, std::string_view text);
// A button 8 cells wide.
kit::PushButton* AddButton(kit::Dialog& dialog, const ButtonSpec& spec);

}  // namespace vorn::cataloging
