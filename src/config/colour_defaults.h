// The colour records the program uses when VORN.INI does not exist: seven
// colour sets and the dialog-control set, in the byte images stored in the
// sections [MMC] [MSC] [VSC] [ESC] [RWC] [DBC] [HWC] and [DCS].
#pragma once

#include "kit/colours.h"

namespace vorn::config {

// The seven colour sets, in the order of their sections in VORN.INI.
enum class ColourRecord : int {
  kMainMenu = 0,        // [MMC] main menu, pull-downs, help line, mouse cursor
  kStatusScreen = 1,    // [MSC] status screen; windows made without colours
  kViewScreens = 2,     // [VSC] catalog view screens
  kEditWindows = 3,     // [ESC] category and comment edit windows
  kRequestWindows = 4,  // [RWC] information request and message windows
  kDialogBoxes = 5,     // [DBC] dialog boxes
  kHelpWindows = 6,     // [HWC] help windows
};
constexpr int kColourRecordCount = 7;

kit::ColourSet DefaultColourSet(ColourRecord which);
kit::DialogColourSet DefaultDialogColours();

}  // namespace vorn::config
