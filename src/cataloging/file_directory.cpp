/*
 * Builds the File Directory's file-open dialog from fixed positions and runs it once over a
 * DriveDirectorySource; a chosen name is only returned. The helpers take dialog-interior
 * coordinates, except List, which converts screen columns and rows into them.
 */
#include "cataloging/file_directory.h"

#include "cataloging/drive_directory_source.h"

namespace vorn::cataloging {
namespace {

constexpr int kLeft = 17, kTop = 5, kRight = 63, kBottom = 19;
constexpr int kFieldLength = 79;

// Shared by both text fields: prompt in column 2, field in column 13, 34 wide, up to 79
// characters.
kit::TextFieldOptions Field(const char* prompt, int row, int help_index) {
  kit::TextFieldOptions field;
  field.prompt = prompt;
  field.prompt_row = row;
  field.prompt_col = 2;
  field.row = row;
  field.col = 13;
  field.width = 34;
  field.max_length = kFieldLength;
  field.picture = "X";
  field.help_index = help_index;
  return field;
}

// A list placed by its screen columns and rows (scroll bar included).
kit::PickListOptions List(const char* label, int label_col, int screen_left, int screen_right) {
  kit::PickListOptions list;
  list.label = label;
  list.label_row = 6;
  list.label_col = label_col;
  // Example: the Files list at screen column 18 gets interior column 18 - 17 + 1 = 2, and screen
  // row 11 gets row 11 - 5 + 1 = 7.
  list.col = screen_left - kLeft + 1;
  list.row = 11 - kTop + 1;
  // For Files this gives 32 - 18 = 14 item columns, with 9 rows (screen rows 11 to 19).
  list.width = screen_right - screen_left;  // the last column holds the scroll bar
  list.height = 19 - 11 + 1;
  list.scroll_bar = true;
  return list;
}

// Every button sits in column 38, 8 wide; Help is the only one whose command is set afterwards.
kit::PushButtonOptions Button(const char* caption, int row, int help_index) {
  kit::PushButtonOptions button;
  button.caption = caption;
  button.row = row;
  button.col = 38;
  button.width = 8;
  button.help_index = help_index;
  return button;
}

}  // namespace

kit::FileOpenOptions FileDirectoryOptions(const kit::ColourSet& dialog,
                                          const kit::DialogColourSet& controls) {
  kit::FileOpenOptions options;
  options.dialog = kit::DialogAt({kLeft, kTop, kRight, kBottom}, " File Open ", dialog, controls);
  options.name_field = Field("File &name:", 2, 1);
  options.directory_field = Field("Directory:", 4, 2);
  options.file_list = List("&Files", 2, 18, 32);
  options.directory_list = List("&Directories", 20, 36, 50);
  options.ok_button = Button("O&K", 7, 5);
  options.cancel_button = Button("Cancel", 10, 6);
  options.help_button = Button("Help", 13, 7);
  options.help_button.command = kHelpCommand;
  options.file_attr = kFileListAttr;
  options.file_limit = kFileListLimit;
  options.directory_attr = kDirectoryListAttr;
  options.directory_limit = kDirectoryListLimit;
  options.drive_mark = 240;
  options.start_mask = "*.*";
  return options;
}

FileDirectoryResult RunFileDirectory(kit::MessageForms& forms, dos::DriveTable& drives,
                                     const kit::ColourSet& dialog,
                                     const kit::DialogColourSet& controls,
                                     uint8_t* background_char) {
  DriveDirectorySource source(drives, forms);
  kit::FileOpenDialog open(forms.display(), source, FileDirectoryOptions(dialog, controls));
  *background_char = kFileDirectoryBackground;
  if (open.Status() != kit::kit_status::kOk) {
    forms.display().WriteStdoutText("Error initializing dialog box: " +
                                    std::to_string(open.Status()));
    forms.EndProgram(1);
  }
  FileDirectoryResult result;
  // Only an accepting end yields a name; any other command leaves chosen empty.
  if (open.Run() == kit::cmd::kAccept) result.chosen = open.Chosen();
  // The dialog is hidden and the display refreshed however it ended.
  open.Hide();
  forms.display().Refresh();
  return result;
}

}  // namespace vorn::cataloging
