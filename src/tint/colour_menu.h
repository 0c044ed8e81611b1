// VORNTINT's menu as data: every bar item, pull-down and colour entry with
// its key, name, hot letter, place and help text, and for each colour entry
// the colour pair it edits. BuildColourMenu makes the window kit's menu from
// these tables.
//
// Pull-downs are placed by the kit below (or beside) the item that opens
// them; the bar sits on row 2 from column 26.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "config/configuration.h"
#include "kit/colours.h"
#include "kit/display.h"
#include "kit/menu.h"

namespace vorn::tint {

// The eight colour records of VORN.INI, in file order.
enum class ColourRecordId : int {
  kMainMenu = 0,  // [MMC]
  kStatusScreen,  // [MSC]
  kViewScreens,   // [VSC]
  kEditWindows,   // [ESC]
  kRequestWindows,  // [RWC]
  kDialogBoxes,   // [DBC]
  kHelpWindows,   // [HWC]
  kDialogControls,  // [DCS]
};

// One colour pair of one record; only its colour member (the byte at
// `offset`) is edited, the monochrome member after it is left alone.
struct ColourEntry {
  ColourRecordId record;
  int offset;
};

struct ColourMenuItem {
  int key;
  int parent;        // key of the item whose pull-down holds it; 0 = on the bar
  const char* name;
  int hot_position;  // 1-based index of the hot letter in the name
  int position;      // column on the bar, or row inside the pull-down
  const char* help;
  const char* pull_down_title;  // the title of the pull-down it opens, if any
  std::optional<ColourEntry> entry;
};

namespace tint_key {
constexpr int kMenu = 1;
constexpr int kDialog = 43;
constexpr int kQuit = 75;
}  // namespace tint_key

// All items in building order.
std::span<const ColourMenuItem> ColourMenuItems();
const ColourMenuItem* FindColourMenuItem(int key);
// The colour pair an item edits; none for pull-down headings and Quit.
std::optional<ColourEntry> EntryOfKey(int key);
// Whether an item opens a pull-down.
bool OpensPullDown(int key);

// The colour byte of an entry in a configuration.
uint8_t& EntryByte(config::Configuration& colours, ColourEntry entry);

// The separator drawn above "Mouse Cursor" in the Menu pull-down.
constexpr int kMenuSeparatorRow = 9;

// Builds the bar (row 2, columns 26-80) with every pull-down. On failure
// returns null and sets *status to the kit's initialisation status.
std::unique_ptr<kit::Menu> BuildColourMenu(kit::Display& display, const kit::ColourSet& colours,
                                           int* status);

}  // namespace vorn::tint
