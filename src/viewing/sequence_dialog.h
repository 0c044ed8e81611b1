// The sequence dialog and the Order command: the user edits a list's
// sequence letters (up to eight, upper case, not checked), and the list's
// user index follows them.
#pragma once

#include <string>
#include <string_view>

#include "catalog/catalog_record.h"
#include "viewing/viewing_context.h"

namespace vorn::viewing {

// "[ Viewer Options ]" with the field "&Sequence" over the eight help lines
// and the buttons O&K and Cancel. Returns the edited letters after O&K, the
// given ones otherwise (Esc, Cancel, or Alt-X, Alt-A and F5, which post
// their command and close it). A dialog that does not fit on the screen
// ends the program ("Error initializing DialogBox: " and the kit's status).
std::string RunSequenceDialog(ViewingContext& context, std::string_view letters);

// Order Files, Archives or Volumes: the dialog on the list's current
// letters, then the letters stored (the user index rebuilt when they
// changed) and VORN.INI written, changed or not.
void RunOrderCommand(ViewingContext& context, catalog::RecordKind list);

}  // namespace vorn::viewing
