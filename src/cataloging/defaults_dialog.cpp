/*
 * Builds and runs the Defaults dialog. AddControls fills a drive field, a catalog-name field and
 * two option boxes from the settings. Converse loops over the dialog's commands and, on an Ok that
 * passes the name check, hides the dialog and calls Store. Store writes the drive letter, then the
 * catalog name (calling switch_catalog when it changed), then the options. RunDefaultsDialog keeps
 * the dialog in an inner block so it is gone before redraw_counts runs, which happens on every end
 * except a failed creation.
 */
#include "cataloging/defaults_dialog.h"

#include <string>

#include "base/text.h"
#include "kit/dialog.h"

namespace vorn::cataloging {
namespace {

constexpr int kButtonWidth = 8;

struct DefaultsControls {
  kit::TextField* drive = nullptr;
  kit::TextField* catalog_name = nullptr;
  kit::CheckBoxes* options = nullptr;
};

// Item indexes into the Options cluster. They must match the order of options.items and
// options.checked in AddControls.
constexpr int kRequestDiskLoad = 0;
constexpr int kAddDiskLetter = 1;

DefaultsControls AddControls(kit::Dialog& dialog, const config::SystemDefaults& defaults) {
  DefaultsControls controls;
  // A drive_letter of 'A' shows as "A:".
  const std::string drive = std::string(1, static_cast<char>(defaults.drive_letter)) + ":";
  controls.drive = dialog.AddTextField({"&Disk Drive: ", 2, 3, 15, 3, 2, "!", 1}, drive);
  controls.catalog_name =
      dialog.AddTextField({"&Catalog Name: ", 4, 3, 16, 9, 8, "!", 2}, defaults.catalog_name);
  dialog.AddFrame(2, 6, 28, 9);
  kit::CheckBoxesOptions options;
  kit::PlaceUnderLabel(options, "&Options", 6, 4);
  options.items = {"Request Disk &Load", "&Add Disk Letter  "};
  options.checked = {defaults.request_disk_load, defaults.add_disk_letter};
  options.help_index = 3;
  controls.options = dialog.AddCheckBoxes(options);
  dialog.AddButton({"&Ok", 12, 5, kButtonWidth, kit::cmd::kAccept, true, 5});
  dialog.AddButton({"Cancel", 12, 20, kButtonWidth, kit::cmd::kCancel, false, 6});
  return controls;
}

// Ok: the drive letter, then a new catalog, then the two options.
void Store(const DefaultsControls& controls, config::SystemDefaults& defaults,
           const DefaultsDialogHooks& hooks) {
  // An emptied drive field keeps the drive.
  const std::string& drive = controls.drive->Text();
  // Only the first character is used, so "B:" sets 'B'. A field that starts with a blank keeps the
  // old drive.
  if (!drive.empty() && drive[0] != ' ') defaults.drive_letter = static_cast<uint8_t>(drive[0]);
  const std::string& name = controls.catalog_name->Text();
  if (name != defaults.catalog_name) {
    // The new name is stored before the hook runs, because switch_catalog works from the settings.
    // An empty hook is skipped.
    defaults.catalog_name = name;
    if (hooks.switch_catalog) hooks.switch_catalog();
  }
  defaults.request_disk_load = controls.options->Checked(kRequestDiskLoad);
  defaults.add_disk_letter = controls.options->Checked(kAddDiskLetter);
}

// Runs the dialog until it ends; Ok stores what it shows.
DefaultsDialogEnd Converse(kit::MessageForms& forms, kit::PostedCommand& posted,
                           kit::Dialog& dialog, const DefaultsControls& controls,
                           config::SystemDefaults& defaults, const DefaultsDialogHooks& hooks) {
  for (;;) {
    const int command = dialog.Run(kit::HotKeys::Post(posted));
    // The kit ending the dialog is treated like Cancel: nothing is stored.
    if (command == kit::cmd::kCancel || command == kit::cmd::kKitEnded)
      return DefaultsDialogEnd::kCancel;
    if (kit::IsHotKeyCommand(command)) return DefaultsDialogEnd::kPostedCommand;
    // Any other command is ignored and the dialog runs again.
    if (command != kit::cmd::kAccept) continue;
    const std::string& name = controls.catalog_name->Text();
    // An unchanged name is accepted without the check, so the open catalog's name always passes.
    if (name != defaults.catalog_name && !UsableCatalogName(name)) {
      forms.MessageBox("Invalid catalog name");
      continue;
    }
    dialog.Hide();  // before the status screen under it changes
    Store(controls, defaults, hooks);
    return DefaultsDialogEnd::kOk;
  }
}

}  // namespace

// "disks" passes, while an all-blank name fails. "a.b", "c:x" and "d\\e" fail on a separator or
// dot.
bool UsableCatalogName(std::string_view name) {
  if (base::TrimBlanks(name).empty()) return false;
  return name.find_first_of("/\\:.") == std::string_view::npos;
}

DefaultsDialogEnd RunDefaultsDialog(kit::MessageForms& forms, kit::PostedCommand& posted,
                                    config::SystemDefaults& defaults,
                                    const DefaultsDialogHooks& hooks) {
  // Starts as kNotCreated so that both early returns report a failed creation.
  DefaultsDialogEnd end = DefaultsDialogEnd::kNotCreated;
  {
    kit::Dialog dialog(forms.display(), forms.DialogAt({20, 6, 50, 18}, "[ Defaults ]"));
    if (dialog.Status() != kit::kit_status::kOk) return end;
    DefaultsControls controls = AddControls(dialog, defaults);
    if (dialog.Status() != kit::kit_status::kOk) return end;
    dialog.commands().EnableMouse(true);
    end = Converse(forms, posted, dialog, controls, defaults, hooks);
  }
  // Runs after the inner block, once the dialog has been destroyed.
  if (hooks.redraw_counts) hooks.redraw_counts();
  return end;
}

}  // namespace vorn::cataloging
