/*
 * Builds and runs the printer setup dialog: a scrolling list of printer names, five destination
 * buttons, a file name field, and Start and Cancel buttons. An event hook runs after each event,
 * copying the highlighted printer into the settings and protecting the file field unless Disk File
 * is chosen. Only Start or a mouse selection stores the destination, file name and printer through
 * StorePrinterChoice.
 */
#include "viewing/printer_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "kit/dialog.h"

namespace vorn::viewing {
namespace {

constexpr int kFileNameLength = 79;
constexpr int kFileNameShown = 16;
constexpr int kMouseSelect = 6;

struct PrinterDialogControls {
  kit::PickList* printers = nullptr;
  kit::RadioButtons* destination = nullptr;
  kit::TextField* file_name = nullptr;
};

// The table's item of a stored printer type; a type outside the table
// (a damaged file) shows the first printer.
int ItemOfPrinter(uint16_t printer_type) {
  const int count = static_cast<int>(kPrinterNames.size());
  // Stored types are 1-based: type 3 shows item 2, and type 0 or one past the table shows item 0.
  return printer_type >= 1 && printer_type <= count ? printer_type - 1 : 0;
}

kit::PickList* AddPrinterList(kit::Dialog& dialog, const config::SystemDefaults& defaults) {
  kit::PickListOptions list;
  kit::PlaceUnderLabel(list, "&Printer", 1, 2);
  list.width = 14;
  list.height = 16;  // the dialog has no room for all 18 at once; the list scrolls
  list.items.assign(kPrinterNames.begin(), kPrinterNames.end());
  list.current = ItemOfPrinter(defaults.chosen_printer);
  return dialog.AddPickList(list);
}

kit::RadioButtons* AddDestinations(kit::Dialog& dialog, const config::SystemDefaults& defaults) {
  kit::RadioButtonsOptions radio;
  kit::PlaceUnderLabel(radio, "&Destination", 1, 20);
  radio.items = {"LPT&1", "LPT&2", "LPT&3", "&PRN", "&Disk File"};
  // A destination byte beyond the last button selects Disk File.
  radio.value = std::min<int>(defaults.printer_destination, config::kDiskFile);
  return dialog.AddRadioButtons(radio);
}

kit::TextField* AddFileName(kit::Dialog& dialog, const config::SystemDefaults& defaults) {
  kit::TextFieldOptions field;
  field.prompt = "&File Name";
  field.prompt_row = 8;
  field.prompt_col = 20;
  field.row = 9;
  field.col = 20;
  field.width = kFileNameShown;
  field.max_length = kFileNameLength;
  field.picture = "!";
  field.text = defaults.print_file;
  return dialog.AddTextField(field);
}

void AddButtons(kit::Dialog& dialog) {
  dialog.AddButton({"&Start", 12, 20, 10, kit::cmd::kAccept, true});
  dialog.AddButton({"Cancel", 12, 33, 10, kit::cmd::kCancel});
}

// The file name can be entered only while the disk file is the destination.
void FollowDestination(const PrinterDialogControls& controls) {
  // Called once before the dialog runs, so the field starts protected or open to match the stored
  // destination, and again after every event.
  controls.file_name->SetProtected(controls.destination->Value() != config::kDiskFile);
}

void FailToStart(kit::MessageForms& forms, int status) {
  // The status is written to standard output, and the program ends with code 1 rather than running
  // a dialog that was not fully built.
  forms.display().WriteStdoutText("Error initializing DialogBox: " + std::to_string(status));
  forms.EndProgram(1);
}

}  // namespace

void StorePrinterChoice(config::SystemDefaults& defaults, int destination,
                        std::string_view file_name, int printer_item) {
  // A destination of 7 is stored as 4, the Disk File button.
  defaults.printer_destination = static_cast<uint8_t>(std::clamp(destination, 0, 4));
  std::string name(base::TrimBlanks(file_name));
  // The name is trimmed before it is cut, so surrounding blanks do not use up the settings'
  // capacity.
  if (name.size() > config::kPrintFileCapacity) name.resize(config::kPrintFileCapacity);
  defaults.print_file = name;
  // The 0-based list item goes back to a 1-based type, the inverse of ItemOfPrinter.
  defaults.chosen_printer = static_cast<uint16_t>(printer_item + 1);
  defaults.printer_chosen_marker = config::kPrinterChosen;
}

bool RunPrinterDialog(kit::MessageForms& forms, config::SystemDefaults& defaults,
                      const kit::HotKeys& hot_keys) {
  kit::Dialog dialog(forms.display(), forms.DialogAt({9, 4, 54, 20}));
  if (dialog.Status() != kit::kit_status::kOk) FailToStart(forms, dialog.Status());
  PrinterDialogControls controls;
  controls.printers = AddPrinterList(dialog, defaults);
  controls.destination = AddDestinations(dialog, defaults);
  controls.file_name = AddFileName(dialog, defaults);
  AddButtons(dialog);
  // A second check, after the controls and buttons are added, stops the program if any of those
  // additions failed.
  if (dialog.Status() != kit::kit_status::kOk) FailToStart(forms, dialog.Status());
  FollowDestination(controls);
  dialog.SetEventHook([&controls, &defaults](kit::Dialog&, int) {
    // Because this runs on every event, the last highlighted printer is already in the settings
    // even when the dialog is cancelled.
    defaults.chosen_printer = static_cast<uint16_t>(controls.printers->Current() + 1);
    FollowDestination(controls);
  });
  dialog.commands().EnableMouse(true);
  dialog.Draw();
  const int command = dialog.Run(hot_keys);
  dialog.Hide();
  forms.display().Refresh();
  // Any command other than Start or a mouse selection leaves the destination and file name as they
  // were.
  if (command != kit::cmd::kAccept && command != kMouseSelect) return false;
  StorePrinterChoice(defaults, controls.destination->Value(), controls.file_name->Text(),
                     controls.printers->Current());
  return true;
}

}  // namespace vorn::viewing
