/*
 * Edits a column layout in a dialog: one row per column with heading, mask, position and width.
 * Line count, columns and compressed-print fields are added when the layout's device starts with
 * 'P'. The dialog owns the fields; LayoutEditor keeps pointers to them, so Build must succeed
 * before Run or Working. Working rebuilds a layout from the opened one plus the current field
 * values, and NoteEvent compares encoded images to set a changed flag that stays set. EditLayout
 * copies the working layout back only when it changed, and returns true only for Save with a
 * change.
 */
#include "viewing/layout_editor.h"

#include <array>

#include "kit/dialog.h"

namespace vorn::viewing {
namespace {

using config::ColumnLayout;

constexpr int kFirstColumnRow = 6;
constexpr int kButtonRow = 18;
constexpr int kButtonWidth = 10;
constexpr int kTextLength = 12;
constexpr int kNumberDigits = 3;
constexpr int kMaxPosition = 255;

struct ColumnFields {
  kit::TextField* heading = nullptr;
  kit::TextField* mask = nullptr;
  kit::NumericField* position = nullptr;
  kit::NumericField* width = nullptr;
};

// The fields of the printer-only controls (null for a screen layout).
struct PrinterFields {
  kit::NumericField* line_count = nullptr;
  kit::NumericField* columns = nullptr;
  kit::TextField* compressed = nullptr;
};

// A three-digit field from 0 to max; an empty prompt shows only the number.
kit::NumericField* AddNumber(kit::Dialog& dialog, const char* prompt, int row, int prompt_col,
                             int col, int max, int value) {
  kit::NumericFieldOptions field;
  field.prompt = prompt;
  field.prompt_row = row;
  field.prompt_col = prompt_col;
  field.row = row;
  field.col = col;
  field.width = kNumberDigits;
  field.min = 0;
  field.max = max;
  field.value = value;
  return dialog.AddNumericField(field);
}

kit::TextField* AddText(kit::Dialog& dialog, int row, int col, int length,
                        const std::string& picture, const std::string& text) {
  // Text fields carry no prompt; heading and mask both use picture "X" with the same display and
  // input length.
  return dialog.AddTextField({"", row, 0, col, length, length, picture}, text);
}

class LayoutEditor {
 public:
  LayoutEditor(kit::MessageForms& forms, const ColumnLayout& layout)
      : opened_(layout),
        dialog_(forms.display(), forms.DialogAt({6, 4, 66, 22}, LayoutEditorTitle(layout))) {}

  bool Build();
  int Run(const kit::HotKeys& hot_keys);
  bool changed() const { return changed_; }
  // The layout as the fields now hold it.
  ColumnLayout Working() const;

 private:
  void AddPrinterControls();
  void AddColumnRow(int id);
  void AddButtons();
  void NoteEvent();

  const ColumnLayout opened_;
  kit::Dialog dialog_;
  PrinterFields printer_;
  // Value-initialised, so every field pointer starts null until AddColumnRow fills it.
  std::array<ColumnFields, config::kLayoutColumnCount> columns_{};
  bool changed_ = false;
};

bool LayoutEditor::Build() {
  if (dialog_.Status() != kit::kit_status::kOk) return false;
  // For a screen layout the printer_ pointers stay null, and Working tests that.
  if (IsPrinterLayout(opened_)) AddPrinterControls();
  dialog_.AddLabel({std::string(kLayoutCaption), 5, 2});
  for (int id = 0; id < config::kLayoutColumnCount; ++id) AddColumnRow(id);
  AddButtons();
  dialog_.SetEventHook([this](kit::Dialog&, int) { NoteEvent(); });
  dialog_.commands().EnableMouse(true);
  // Checked again after adding, so a failure while adding fields also makes Build fail.
  return dialog_.Status() == kit::kit_status::kOk;
}

void LayoutEditor::AddPrinterControls() {
  printer_.line_count =
      AddNumber(dialog_, "Nr &Lines: ", 1, 3, 15, kMaxPosition, opened_.line_count);
  printer_.columns = AddNumber(dialog_, "&Columns: ", 2, 3, 15, kMaxPosition, opened_.columns);
  // A one-character field; Working reads only the exact text "Y" as yes.
  printer_.compressed = dialog_.AddTextField({"&Print Compressed: ", 2, 21, 40, 1, 1, "!"},
                                             opened_.print_compressed ? "Y" : "N");
}

void LayoutEditor::AddColumnRow(int id) {
  const int row = kFirstColumnRow + id;
  const config::LayoutColumn& column = opened_.column[static_cast<size_t>(id)];
  dialog_.AddLabel({config::kLayoutColumnNames[static_cast<size_t>(id)], row, 2});
  ColumnFields& fields = columns_[static_cast<size_t>(id)];
  fields.heading = AddText(dialog_, row, 12, kTextLength, "X", column.heading);
  fields.mask = AddText(dialog_, row, 25, kTextLength, "X", column.mask);
  fields.position = AddNumber(dialog_, "", row, 0, 42, kMaxPosition, column.position);
  fields.width = AddNumber(dialog_, "", row, 0, 50,
                           config::kLayoutColumnWidthBounds[static_cast<size_t>(id)], column.width);
}

void LayoutEditor::AddButtons() {
  dialog_.AddButton({"&Save", kButtonRow, 5, kButtonWidth, kSaveLayoutCommand});
  dialog_.AddButton({"&Ok", kButtonRow, 25, kButtonWidth, kit::cmd::kAccept, true});
  dialog_.AddButton({"&Cancel", kButtonRow, 45, kButtonWidth, kit::cmd::kCancel});
}

ColumnLayout LayoutEditor::Working() const {
  ColumnLayout working = opened_;
  // Only line_count is tested, because AddPrinterControls sets all three pointers together.
  if (printer_.line_count != nullptr) {
    working.line_count = static_cast<uint16_t>(printer_.line_count->Value());
    working.columns = static_cast<uint16_t>(printer_.columns->Value());
    working.print_compressed = printer_.compressed->Text() == "Y";
  }
  for (int id = 0; id < config::kLayoutColumnCount; ++id) {
    const ColumnFields& fields = columns_[static_cast<size_t>(id)];
    config::LayoutColumn& column = working.column[static_cast<size_t>(id)];
    column.heading = fields.heading->Text();
    column.mask = fields.mask->Text();
    column.position = static_cast<int32_t>(fields.position->Value());
    column.width = static_cast<int32_t>(fields.width->Value());
  }
  return working;
}

// The flag is set once the working copy's image differs from the opened
// layout's; moving about or typing a text back as it was leaves it as it is.
void LayoutEditor::NoteEvent() {
  // The flag never goes back to false. The image is compared rather than the fields, so typing a
  // value back as it was counts as no change.
  if (!changed_ && config::Encode(Working()) != config::Encode(opened_)) changed_ = true;
}

int LayoutEditor::Run(const kit::HotKeys& hot_keys) {
  dialog_.Draw();
  const int command = dialog_.Run(hot_keys);
  // One more check after the dialog returns catches an edit made by the key that closed it.
  NoteEvent();
  dialog_.Hide();
  dialog_.display().Refresh();
  return command;
}

}  // namespace

std::string LayoutEditorTitle(const ColumnLayout& layout) {
  return "[ " + layout.device + " " + layout.kind + " Layout ]";
}

bool IsPrinterLayout(const ColumnLayout& layout) {
  // A device text such as "Printer" gives true; "Screen" or an empty text gives false.
  return !layout.device.empty() && layout.device[0] == 'P';
}

bool EditLayout(kit::MessageForms& forms, ColumnLayout& layout, config::SystemDefaults& defaults,
                const kit::HotKeys& hot_keys) {
  LayoutEditor editor(forms, layout);
  if (!editor.Build()) return false;
  const int command = editor.Run(hot_keys);
  // Cancel, or any command other than Save or Ok, leaves both layout and defaults untouched.
  if (command != kSaveLayoutCommand && command != kit::cmd::kAccept) return false;
  const ColumnLayout working = editor.Working();
  // Updated whenever a printer layout is accepted, changed or not; the field's maximum of 255 fits
  // the byte.
  if (IsPrinterLayout(layout)) defaults.lines_per_page = static_cast<uint8_t>(working.line_count & 0xFF);
  if (editor.changed()) layout = working;
  // Ok with a change still updates the layout but returns false.
  return editor.changed() && command == kSaveLayoutCommand;
}

}  // namespace vorn::viewing
