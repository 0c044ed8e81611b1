/*
 * Turns the shared field and button descriptions into the dialog kit's option structs and adds
 * each control to the dialog, returning what the dialog's add call returns.
 */
#include "cataloging/dialog_controls.h"

namespace vorn::cataloging {

// The prompt and the field share spec.row, and the starting text is copied into the options, so
// the caller's view need not outlive the call.
kit::TextField* AddNameField(kit::Dialog& dialog, const FieldSpec& spec, std::string_view text) {
  kit::TextFieldOptions options;
  options.prompt = spec.prompt;
  options.prompt_row = spec.row;
  options.prompt_col = spec.prompt_col;
  options.row = spec.row;
  options.col = spec.col;
  options.width = spec.width;
  options.max_length = spec.max_length;
  options.picture = spec.picture;
  options.text = std::string(text);
  options.help_index = spec.help_index;
  return dialog.AddTextField(options);
}

kit::PushButton* AddButton(kit::Dialog& dialog, const ButtonSpec& spec) {
  kit::PushButtonOptions options;
  options.caption = spec.caption;
  options.row = spec.row;
  options.col = spec.col;
  options.width = 8;
  options.command = spec.command;
  options.is_default = spec.is_default;
  options.help_index = spec.help_index;
  return dialog.AddButton(options);
}

}  // namespace vorn::cataloging
