// The File Directory display: a look at the files and directories of any
// drive in the " File Open " dialog, without cataloguing anything. Nothing
// is done with a file the user picks.
//
// Dialog interior from column 17, row 5 to column 63, row 19 in the dialog
// colour sets:
//   "File &name:"    prompt row 2 col 2, field row 2 col 13, width 34, 79 characters
//   "Directory:"     prompt row 4 col 2, field row 4 col 13, width 34, not editable
//   "&Files"         label row 6 col 2, list screen columns 18-32, rows 11-19
//   "&Directories"   label row 6 col 20, list screen columns 36-50, rows 11-19
//   "O&K"            row 7 col 38, width 8 (the default button)
//   "Cancel"         row 10 col 38, width 8
//   "Help"           row 13 col 38, width 8 (command 31: nothing happens)
// The file list holds what matches the mask with search attribute 0x2F (all
// but directories), at most 20,000 entries; the directory list the
// subdirectories (0x10) and the drives, at most 3,000 entries.
#pragma once

#include <cstdint>
#include <string>

#include "dos/drive_table.h"
#include "kit/colours.h"
#include "kit/display.h"
#include "kit/file_open_dialog.h"
#include "kit/message_forms.h"

namespace vorn::cataloging {

// The screen's background fill character after the display has run.
constexpr uint8_t kFileDirectoryBackground = 177;
constexpr uint8_t kFileListAttr = 0x2F;
constexpr size_t kFileListLimit = 20000;
constexpr uint8_t kDirectoryListAttr = 0x10;
constexpr size_t kDirectoryListLimit = 3000;
constexpr int kHelpCommand = 31;

// The dialog's arrangement in the given colours.
kit::FileOpenOptions FileDirectoryOptions(const kit::ColourSet& dialog,
                                          const kit::DialogColourSet& controls);

struct FileDirectoryResult {
  std::string chosen;  // the upper-cased full name, when the dialog ended with one
};

// Runs the display on the drives. When the dialog cannot be made, "Error
// initializing dialog box: " and the number go to standard output and the
// program ends with exit code 1. Afterwards *background_char is 177.
FileDirectoryResult RunFileDirectory(kit::MessageForms& forms, dos::DriveTable& drives,
                                     const kit::ColourSet& dialog,
                                     const kit::DialogColourSet& controls,
                                     uint8_t* background_char);

}  // namespace vorn::cataloging
