// The "[ Viewer Options ]" dialog: the user confirms or changes a list's
// view selector before the list is shown.
//
//   View Selector       six radio buttons, the selector's mode
//   Wild Card Mask      76 characters (40 shown), upper case
//   Imbedded String Mask  76 characters (40 shown), upper case
//   Category Names      76 characters (40 shown), any character
//   Comment String Mask 76 characters (40 shown), any character
//   Ignore Case         check box (comment mode)
//   Volume Names        pick list of the catalog's volume names
//   O&K, Cancel
//
// Whatever ends the dialog, what the user typed stays in the working
// selector and the selector goes back into the list's fileblock; O&K also
// takes the highlighted volume name as the volume names. Alt-X, Alt-A and
// F5 post their command and close the dialog.
#pragma once

#include <string>
#include <vector>

#include "viewing/record_filter.h"
#include "viewing/viewing_context.h"

namespace vorn::viewing {

// Characters held and shown by the four mask fields.
constexpr int kMaskFieldLength = 76;
constexpr int kMaskFieldWidth = 40;

// The volume names the pick list offers: the volume list's keys without
// their padding, in key order.
std::vector<std::string> VolumePickItems(const catalog::VolumeList& volumes);

// Loads the working selector of `state` from its fileblock, runs the dialog
// over it and writes it back. True when the list is to be shown (O&K, or a
// posted command); false for Esc and Cancel. A dialog that does not fit on
// the screen ends the program ("Error initializing DialogBox: " or
// "Error initializing PickList: " and the kit's status, exit code 1).
bool RunSelectorDialog(ViewingContext& context, ViewerState& state);

}  // namespace vorn::viewing
