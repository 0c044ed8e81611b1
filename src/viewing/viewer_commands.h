// What the catalog viewer's command loop does with each command its list
// window returns, and the fixed texts of the viewer. The screen binds the
// keys, runs the window and carries out the action chosen here.
#pragma once

#include <string>
#include <string_view>

#include "catalog/catalog_record.h"
#include "config/column_layout.h"

namespace vorn::viewing {

// Commands of the list window: the kit's and the viewer's extra keys.
enum ViewerCommand : int {
  kCommandNone = 0,
  kCommandEnter = 3,        // Enter
  kCommandCancel = 4,       // Esc
  kCommandEnded = 5,        // the window ended with an error
  kCommandMouse = 6,        // a mouse click
  kCommandExit = 201,       // Alt-X
  kCommandRename = 202,     // Alt-R
  kCommandDelete = 203,     // Del
  kCommandAltD = 204,       // Alt-D
  kCommandUpdate = 205,     // Alt-A
  kCommandPrint = 208,      // F8
  kCommandAdd = 215,        // F5
};

// Error of the list window when its key range holds no record.
constexpr int kNoRecordsInRange = 6003;

enum class ViewerAction {
  kNothing,       // run the window again
  kEditRecord,    // entry screen, then ModifyRecord when changed; repaint
  kRenameVolume,  // ask "Enter a new volume name: ", rename; repaint
  kRemoveEntry,   // remove the current entry; repaint
  kPrintList,     // print the list
  kPostExit,      // post 201 and end the loop
  kPostUpdate,    // post 205 and end the loop
  kCloseIfOnCloseMark,  // a click: end the loop when it was on the close mark
  kEndLoop,
};

// The action for a command on the list of the given kind. `has_row` tells
// whether the window has a current row (the list is not empty).
ViewerAction ActionFor(int command, catalog::RecordKind list, bool has_row);

// The list a layout belongs to: the first letter of its kind name, "V",
// "A" or "F" (a file list for anything else).
catalog::RecordKind ListOfLayout(const config::ColumnLayout& layout);

// The status line, padded to 80 columns by the screen.
std::string ViewerStatusLine();

inline constexpr std::string_view kRenamePrompt = "Enter a new volume name: ";
constexpr int kRenameLength = 11;
inline constexpr std::string_view kWindowNotCreated = "VB not initialized";
inline constexpr std::string_view kWindowFailed = "Error initializing Viewer";
inline constexpr std::string_view kWindowAborted = "Aborting.";
inline constexpr std::string_view kNoMemory = "Insufficient memory";

}  // namespace vorn::viewing
