/*
 * Runs the small sequence dialog and carries out the Order command with it. RunSequenceDialog
 * stacks the "&Sequence" field, the help labels and two buttons in a fixed frame, and returns
 * either the edited letters or the ones it was given. RunOrderCommand starts the dialog on the
 * fileblock's current letters, then passes the answer to ApplySequence along with the shell's
 * settings writer.
 */
#include "viewing/sequence_dialog.h"

#include "kit/dialog.h"
#include "viewing/view_order.h"

namespace vorn::viewing {
namespace {

// The dialog's interior on the screen.
constexpr int kLeft = 8, kTop = 8, kRight = 30, kBottom = 18;

kit::DialogOptions DialogLook(const ViewingContext& context) {
  return kit::DialogAt({kLeft, kTop, kRight, kBottom}, "[ Viewer Options ]",
                       context.Colours(config::ColourRecord::kDialogBoxes),
                       context.settings.dialog_colours);
}

}  // namespace

std::string RunSequenceDialog(ViewingContext& context, std::string_view letters) {
  kit::Dialog dialog(context.display, DialogLook(context));
  kit::TextField* sequence = dialog.AddTextField(
      {"&Sequence", 1, 2, 12, kSequenceFieldLength, kSequenceFieldLength, "!"}, letters);
  // The help lines fill rows 2 to 9, one per entry of kSequenceHelpLines, which leaves row 10 free
  // for the buttons.
  int row = 2;
  for (std::string_view line : kSequenceHelpLines) dialog.AddLabel({std::string(line), row++, 2});
  dialog.AddButton({"O&K", 10, 2, 8, kit::cmd::kAccept, true});
  dialog.AddButton({"Cancel", 10, 13, 8, kit::cmd::kCancel});
  if (dialog.Status() != kit::kit_status::kOk) {
    context.display.WriteStdoutText("Error initializing DialogBox: " +
                                    std::to_string(dialog.Status()) + "\n");
    context.forms.EndProgram(1);
  }
  dialog.commands().EnableMouse(true);
  dialog.Draw();
  const int command = dialog.Run(kit::HotKeys::Post(context.posted));
  dialog.Hide();
  // Only kAccept takes the field's text. Every other command returns a copy of the letters passed
  // in.
  return command == kit::cmd::kAccept ? sequence->Text() : std::string(letters);
}

void RunOrderCommand(ViewingContext& context, catalog::RecordKind list) {
  catalog::CatalogFileblock& fileblock = context.catalog.Fileblock(list);
  // The answer is held in its own string, so nothing depends on the view from CurrentSequence once
  // ChangeSequence alters the fileblock.
  const std::string letters = RunSequenceDialog(context, CurrentSequence(fileblock));
  ApplySequence(fileblock, letters, context.write_settings);
}

}  // namespace vorn::viewing
