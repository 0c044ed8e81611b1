/*
 * Implements the control behaviour text and numeric fields share on top of a LineEditor. The
 * bounds take in the prompt, the colours depend on protection and focus, and typed characters,
 * commands and clicks go to the editor.
 */
#include "kit/edit_field.h"

#include <utility>

#include "kit/dialog.h"

namespace vorn::kit {

EditField::EditField(FieldLayout layout, int max_length, int help_index)
    : editor_(max_length), layout_(std::move(layout)) {
  // The hot letter comes from the '&' in the prompt.
  hot_ = CaptionHot(layout_.prompt);
  SetHelpIndex(help_index);
}

Rect EditField::Bounds() const {
  const Rect r{layout_.col, layout_.row, layout_.col + layout_.width - 1, layout_.row};
  return WithCaption(r, layout_.prompt, layout_.prompt_col, layout_.prompt_row);
}

void EditField::Draw(Dialog& dialog, bool focused) {
  Window& window = dialog.window();
  // A protected field (one that cannot be entered now) is shown in the
  // protected colour, its prompt too.
  const bool locked = Protected();
  if (!layout_.prompt.empty()) {
    const uint8_t attr =
        dialog.Attr(locked ? role::kProtected : focused ? role::kSelectedPrompt : role::kPrompt);
    // An unlocked prompt shows its hot letter in the dialog's title-highlight colour; a locked one
    // is drawn all in one colour.
    WriteCaption(window, layout_.prompt_col, layout_.prompt_row, layout_.prompt, attr,
                 locked ? attr : dialog.ControlAttr(dialog_role::kTitleHighlight));
  }
  const uint8_t attr =
      dialog.Attr(locked ? role::kProtected : focused ? role::kSelectedField : role::kField);
  // Interior coordinates become screen coordinates: interior column 1 is window.Left().
  editor_.Draw(window.screen(), window.Left() + layout_.col - 1,
               window.Top() + layout_.row - 1, layout_.width, attr, focused);
}

ControlResult EditField::HandleCommand(Dialog&, int command) {
  return editor_.HandleCommand(command) ? ControlResult::Taken() : ControlResult::Ignored();
}

ControlResult EditField::HandleChar(Dialog& dialog, uint8_t ch) {
  // The character counts as taken even when the editor refuses it, so the dialog never tries it as
  // a hot key.
  if (!editor_.HandleChar(ch)) dialog.Error(kit_error::kBadCharacter);
  return ControlResult::Taken();
}

ControlResult EditField::HandleClick(Dialog&, int col, int row) {
  if (row == layout_.row && col >= layout_.col && col < layout_.col + layout_.width) {
    // The click column becomes a text position by adding the scroll offset: with a scroll of 10
    // and the field at column 5, a click at column 8 puts the cursor at 13. Clicks on the prompt
    // are taken but leave the cursor where it was.
    editor_.SetCursor(editor_.ScrollFor(layout_.width) + col - layout_.col);
  }
  return ControlResult::Taken();
}

void EditField::OnFocus(Dialog&) {
  editor_.SetCursor(static_cast<int>(editor_.Text().size()));
}

}  // namespace vorn::kit
