/*
 * Builds and runs the Catalog dialog. AddControls lays out three text fields, a framed cluster of
 * Expand check boxes and the Start and Cancel buttons, all filled from the caller's values.
 * RunCatalogDialog loops on the dialog's commands until one of them ends it, then StoreValues
 * copies the fields and boxes back. The boxes reach the archive-type slots of values.expand only
 * through kExpandBoxes, so box order and type numbers must stay together. Every end except Cancel
 * and a failed creation writes the values back.
 */
#include "cataloging/catalog_dialog.h"

#include <array>

#include "base/text.h"
#include "kit/dialog.h"

namespace vorn::cataloging {
namespace {

constexpr int kButtonWidth = 8;

// The check boxes of the Expand cluster and the archive types they stand
// for (ARJ has none).
struct ExpandBox {
  const char* caption;
  int type;
};
// Box i of the cluster reads and writes values.expand[kExpandBoxes[i].type]. For example, the
// eighth box "&ZIP" uses slot 9. Slots not listed here, such as 0 and 2, are neither shown nor
// changed.
constexpr std::array<ExpandBox, 9> kExpandBoxes = {{{"&ARC", 1},
                                                   {"&DWC", 3},
                                                   {"L&BR", 4},
                                                   {"&LZH", 5},
                                                   {"LZ&S", 6},
                                                   {"&MD", 7},
                                                   {"&PAK", 8},
                                                   {"&ZIP", 9},
                                                   {"Z&OO", 10}}};

struct CatalogControls {
  kit::TextField* volume = nullptr;
  kit::TextField* alias = nullptr;
  kit::TextField* category = nullptr;
  kit::CheckBoxes* expand = nullptr;
};

CatalogControls AddControls(kit::Dialog& dialog, const CatalogDialogValues& values) {
  CatalogControls controls;
  controls.volume =
      dialog.AddTextField({"&Volume Name: ", 2, 3, 16, 13, 12, "!", 1}, values.volume_name);
  controls.alias =
      dialog.AddTextField({"&Alias Name: ", 4, 3, 15, 13, 12, "!", 2}, values.alias_name);
  controls.category =
      dialog.AddTextField({"&Category: ", 6, 3, 13, 9, 8, "X", 3}, values.category);
  dialog.AddFrame(2, 9, 28, 19);
  kit::CheckBoxesOptions expand;
  kit::PlaceUnderLabel(expand, "&Expand", 9, 4);
  for (const ExpandBox& box : kExpandBoxes) {
    expand.items.emplace_back(box.caption);
    // Checked states are pushed in the same order as the captions, so check-box item i belongs to
    // kExpandBoxes[i]. StoreValues relies on that index.
    expand.checked.push_back(values.expand[static_cast<size_t>(box.type)]);
  }
  expand.help_index = 4;
  controls.expand = dialog.AddCheckBoxes(expand);
  dialog.AddButton({"&Start", 8, 40, kButtonWidth, kit::cmd::kAccept, true, 5});
  dialog.AddButton({"Cancel", 12, 40, kButtonWidth, kit::cmd::kCancel, false, 6});
  return controls;
}

void StoreValues(const CatalogControls& controls, CatalogDialogValues& values) {
  values.volume_name = controls.volume->Text();
  values.alias_name = controls.alias->Text();
  values.category = controls.category->Text();
  // Walks the same table as AddControls, so Checked(i) is the box that was built for
  // kExpandBoxes[i].
  for (size_t i = 0; i < kExpandBoxes.size(); ++i)
    values.expand[static_cast<size_t>(kExpandBoxes[i].type)] =
        controls.expand->Checked(static_cast<int>(i));
}

}  // namespace

CatalogDialogEnd RunCatalogDialog(kit::MessageForms& forms, kit::PostedCommand& posted,
                                  CatalogDialogValues& values) {
  kit::Dialog dialog(forms.display(), forms.DialogAt({10, 4, 70, 22}, "[ Catalog ]"));
  // Returning here, before StoreValues, leaves the caller's values untouched.
  if (dialog.Status() != kit::kit_status::kOk) return CatalogDialogEnd::kNotCreated;
  CatalogControls controls = AddControls(dialog, values);
  // Checked again because any of the Add calls in AddControls can leave the dialog in an error
  // status.
  if (dialog.Status() != kit::kit_status::kOk) return CatalogDialogEnd::kNotCreated;
  dialog.commands().EnableMouse(true);

  // Stays kStart when an accepted Start is what ends the loop.
  CatalogDialogEnd end = CatalogDialogEnd::kStart;
  for (bool done = false; !done;) {
    const int command = dialog.Run(kit::HotKeys::Post(posted));
    switch (command) {
      case kit::cmd::kAccept:
        // Start ends the dialog only if the volume or the alias has non-blank text after trimming.
        // Otherwise the message box shows and the loop runs the still-open dialog again.
        done = !base::TrimBlanks(controls.volume->Text()).empty() ||
               !base::TrimBlanks(controls.alias->Text()).empty();
        if (!done) forms.MessageBox("diskette must be named");
        break;
      case kit::cmd::kCancel:
        // Returns at once, skipping StoreValues, so whatever was typed is dropped.
        return CatalogDialogEnd::kCancel;
      case kit::cmd::kKitEnded:
        end = CatalogDialogEnd::kEndedByKit;
        done = true;
        break;
      default:
        // Hot-key commands, posted through HotKeys::Post(posted), end the dialog. Any other
        // command is ignored and the dialog runs again.
        if (kit::IsHotKeyCommand(command)) {
          end = CatalogDialogEnd::kPostedCommand;
          done = true;
        }
        break;
    }
  }
  dialog.Hide();
  StoreValues(controls, values);
  return end;
}

}  // namespace vorn::cataloging
