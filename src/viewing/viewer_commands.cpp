/*
 * Maps list-window commands to viewer actions and a layout's kind letter to a list, and builds the
 * viewer's status line.
 */
#include "viewing/viewer_commands.h"

namespace vorn::viewing {

ViewerAction ActionFor(int command, catalog::RecordKind list, bool has_row) {
  switch (command) {
    // Actions that need a current row fall back to kNothing on an empty list, so the window simply
    // runs again.
    case kCommandEnter: return has_row ? ViewerAction::kEditRecord : ViewerAction::kNothing;
    case kCommandExit: return ViewerAction::kPostExit;
    case kCommandUpdate:
    case kCommandAdd: return ViewerAction::kPostUpdate;
    case kCommandRename:
      // Alt-R renames only on a volume list that has a row. On file and archive lists it does
      // nothing.
      return has_row && list == catalog::RecordKind::kVolume ? ViewerAction::kRenameVolume
                                                             : ViewerAction::kNothing;
    case kCommandDelete: return has_row ? ViewerAction::kRemoveEntry : ViewerAction::kNothing;
    case kCommandPrint: return has_row ? ViewerAction::kPrintList : ViewerAction::kNothing;
    case kCommandMouse: return ViewerAction::kCloseIfOnCloseMark;
    case kCommandCancel:
    case kCommandEnded: return ViewerAction::kEndLoop;
    default: return ViewerAction::kNothing;
  }
}

catalog::RecordKind ListOfLayout(const config::ColumnLayout& layout) {
  // An empty kind counts as a file list. Only the first letter is tested, so "Volumes" gives
  // kVolume.
  char letter = layout.kind.empty() ? 'F' : layout.kind[0];
  if (letter == 'V') return catalog::RecordKind::kVolume;
  if (letter == 'A') return catalog::RecordKind::kArchive;
  return catalog::RecordKind::kFile;
}

std::string ViewerStatusLine() {
  // The two single-byte characters are appended as chars, so each lands as one raw byte in the
  // line.
  return std::string("F8-Print; Del-Delete; arrow keys-move; Esc-Quit ") + '\xB0' +
         " Duplicate = +; Comment = " + '\x0E';
}

}  // namespace vorn::viewing
