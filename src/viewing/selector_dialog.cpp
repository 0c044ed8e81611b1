/*
 * Builds the "[ Viewer Options ]" selector dialog over a ViewerState's working selector, runs it
 * and hands the result back to that state. RunSelectorDialog loads the selector and lays out the
 * frame. AddControls then adds the mode buttons, the four mask fields, the case box, the volume
 * pick list and the two buttons, checking the kit's status after each group so that a failed
 * layout ends the program. After the run, TakeValues copies the controls back into the selector
 * whatever the command was, and FinishSelectorDialog gets the command and the highlighted volume
 * name.
 */
#include "viewing/selector_dialog.h"

#include <algorithm>

#include "base/text.h"
#include "kit/dialog.h"

namespace vorn::viewing {
namespace {

// The dialog's interior on the screen.
constexpr int kLeft = 8, kTop = 4, kRight = 71, kBottom = 22;

// Prompts start at kPromptCol. The mask fields, the check box and both buttons start at kFieldCol,
// and the pick list's label sits at kPickCol.
constexpr int kPromptCol = 3;
constexpr int kFieldCol = 24;
constexpr int kPickCol = 44;

// These are the controls the dialog hands back. They are kept so that TakeValues can read them
// after Run, while the dialog in RunSelectorDialog is still in scope.
struct SelectorControls {
  kit::RadioButtons* mode = nullptr;
  kit::TextField* wild_card = nullptr;
  kit::TextField* imbedded = nullptr;
  kit::TextField* category = nullptr;
  kit::TextField* comment = nullptr;
  kit::CheckBoxes* ignore_case = nullptr;
  kit::PickList* volumes = nullptr;
};

kit::DialogOptions DialogLook(const ViewingContext& context) {
  return kit::DialogAt({kLeft, kTop, kRight, kBottom}, "[ Viewer Options ]",
                       context.Colours(config::ColourRecord::kDialogBoxes),
                       context.settings.dialog_colours);
}

kit::TextField* AddMaskField(kit::Dialog& dialog, const char* prompt, int row, const char* picture,
                             const std::string& text) {
  return dialog.AddTextField(
      {prompt, row, kPromptCol, kFieldCol, kMaskFieldWidth, kMaskFieldLength, picture}, text);
}

// The stored names are trimmed and upper-cased, then compared exactly with the items. For example,
// " work " becomes "WORK" and selects that item's index. When nothing matches, the first item
// (index 0) is chosen.
int PickIndex(const std::vector<std::string>& items, std::string_view chosen) {
  const std::string wanted = base::AsciiUpper(base::TrimBlanks(chosen));
  auto found = std::find(items.begin(), items.end(), wanted);
  return found == items.end() ? 0 : static_cast<int>(found - items.begin());
}

// Ends the program when the dialog could not be laid out.
void CheckStatus(ViewingContext& context, const kit::Dialog& dialog, const char* what) {
  if (dialog.Status() == kit::kit_status::kOk) return;
  context.display.WriteStdoutText(std::string(what) + std::to_string(dialog.Status()) + "\n");
  context.forms.EndProgram(1);
}

SelectorControls AddControls(ViewingContext& context, kit::Dialog& dialog,
                             const config::ViewSelector& selector) {
  SelectorControls c;
  kit::RadioButtonsOptions mode;
  kit::PlaceUnderLabel(mode, "&View Selector", 1, kPromptCol);
  mode.items = {"&All", "&Imbedded", "&Wildcard", "&Category", "C&omment", "&Volume"};
  // A stored mode larger than config::kSelectVolume is clamped down to it.
  mode.value = std::min<int>(selector.mode, config::kSelectVolume);
  c.mode = dialog.AddRadioButtons(mode);
  c.wild_card = AddMaskField(dialog, "&Wild Card Mask", 9, "!", selector.wild_card_mask);
  c.imbedded = AddMaskField(dialog, "&Imbedded String Mask", 10, "!", selector.imbedded_mask);
  c.category = AddMaskField(dialog, "&Category Names", 11, "X", selector.category_names);
  c.comment = AddMaskField(dialog, "Comment &String Mask", 12, "X", selector.comment_mask);
  kit::CheckBoxesOptions ignore;
  ignore.row = 14;
  ignore.col = kFieldCol;
  ignore.items = {"Ignore Case"};
  ignore.checked = {selector.ignore_case};
  c.ignore_case = dialog.AddCheckBoxes(ignore);
  // This check comes before the pick list is added, so a failure in this group is reported with
  // the dialog message rather than the pick-list one.
  CheckStatus(context, dialog, "Error initializing DialogBox: ");

  kit::PickListOptions volumes;
  kit::PlaceUnderLabel(volumes, "Volume &Names", 1, kPickCol);
  volumes.width = 13;
  volumes.height = 6;
  volumes.items = VolumePickItems(context.catalog.volume_list);
  volumes.current = PickIndex(volumes.items, selector.volume_names);
  c.volumes = dialog.AddPickList(volumes);
  CheckStatus(context, dialog, "Error initializing PickList: ");

  // Both buttons are 10 wide and sit on row 17. Cancel starts 14 columns after O&K, which leaves a
  // 4-column gap between them.
  dialog.AddButton({"O&K", 17, kFieldCol, 10, kit::cmd::kAccept, true});
  dialog.AddButton({"Cancel", 17, kFieldCol + 14, 10, kit::cmd::kCancel});
  CheckStatus(context, dialog, "Error initializing DialogBox: ");
  return c;
}

// What the user typed, into the working selector (whatever ended the dialog).
void TakeValues(const SelectorControls& c, config::ViewSelector& selector) {
  // The radio value is narrowed to the selector's uint8_t mode byte.
  selector.mode = static_cast<uint8_t>(c.mode->Value());
  selector.wild_card_mask = c.wild_card->Text();
  selector.imbedded_mask = c.imbedded->Text();
  selector.category_names = c.category->Text();
  selector.comment_mask = c.comment->Text();
  selector.ignore_case = c.ignore_case->Checked(0);
}

}  // namespace

// Only trailing blanks are removed from each key, so the items keep their key order and letter
// case.
std::vector<std::string> VolumePickItems(const catalog::VolumeList& volumes) {
  std::vector<std::string> items;
  items.reserve(volumes.names().size());
  for (const std::string& key : volumes.names())
    items.emplace_back(base::TrimRightBlanks(key));
  return items;
}

bool RunSelectorDialog(ViewingContext& context, ViewerState& state) {
  // This load must come first, because AddControls takes every control's starting value from
  // state.selector().
  state.LoadSelector();
  kit::Dialog dialog(context.display, DialogLook(context));
  // The bare frame is checked on its own, before any control is added to it.
  CheckStatus(context, dialog, "Error initializing DialogBox: ");
  const SelectorControls controls = AddControls(context, dialog, state.selector());
  dialog.commands().EnableMouse(true);
  dialog.Draw();
  const int command = dialog.Run(kit::HotKeys::Post(context.posted));
  dialog.Hide();
  // The values are copied back even after Esc or Cancel, so the edits stay in the working
  // selector.
  TakeValues(controls, state.selector());
  // The highlighted volume is read here, while the dialog still exists. FinishSelectorDialog gets
  // it whatever the command was.
  return state.FinishSelectorDialog(command, controls.volumes->CurrentItem());
}

}  // namespace vorn::viewing
