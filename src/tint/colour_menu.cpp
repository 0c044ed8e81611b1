/*
 * Keeps the colour utility's menu as one static table of items linked by parent keys, and builds
 * the kit's menu from it by recursion. AddLevel adds the items of one parent in table order and,
 * for any item that some other item names as its parent, opens a sub-menu and recurses into it.
 * The lookups FindColourMenuItem, EntryOfKey and OpensPullDown are linear scans over the same
 * table. EntryByte turns an item's colour entry into a reference to the byte it edits in a
 * configuration.
 */
#include "tint/colour_menu.h"

#include <vector>

namespace vorn::tint {
namespace {

using R = ColourRecordId;

// Shorthand that keeps each table row on one line.
constexpr ColourEntry E(R record, int offset) { return {record, offset}; }

// Bar items: key, 0, name, 1, column, help, pull-down title.
// Pull-down items: key, parent, name, hot letter, row, help, title, entry.
const std::vector<ColourMenuItem>& Items() {
  // Built once on the first call and kept for the program's life, so the span from ColourMenuItems
  // and the pointers from FindColourMenuItem stay valid. Keys run 1 to 75 without repeats, and
  // every parent appears before its children. Items with an empty entry are bar items, pull-down
  // headings such as Main Box (44), or Quit. Menu rows skip 9: Help Line is on row 8 and Mouse
  // Cursor on row 10, which leaves row 9 for the separator.
  static const std::vector<ColourMenuItem> items = {
      {1, 0, "Menu", 1, 27, "Main system menu", "", {}},
      {2, 1, "Text", 1, 1, "Internal menu text", "", E(R::kMainMenu, 0)},
      {3, 1, "Frame", 1, 2, "Menu Frame (sub-menus only)", "", E(R::kMainMenu, 4)},
      {4, 1, "Header", 1, 3, "Menu header (normally not used)", "", E(R::kMainMenu, 6)},
      {5, 1, "Shadow", 1, 4, "Menu shadow", "", E(R::kMainMenu, 8)},
      {6, 1, "Select Char", 8, 5, "Selection character (Alt key selection)", "", E(R::kMainMenu, 44)},
      {7, 1, "Select Bar", 8, 6, "Highted selection bar", "", E(R::kMainMenu, 40)},
      {8, 1, "Protect Item", 1, 7, "Protected items (non-selectable)", "", E(R::kMainMenu, 42)},
      {9, 1, "Help Line", 6, 8, "Context Help Line", "", E(R::kMainMenu, 56)},
      {10, 1, "Mouse Cursor", 1, 10, "Color of Mouse Cursor for all windows", "", E(R::kMainMenu, 60)},

      {11, 0, "Status", 1, 33, "Main system status screen", "", {}},
      {12, 11, "Text", 1, 1, "default status window text", "", E(R::kStatusScreen, 0)},
      {13, 11, "Frame", 1, 2, "Status window frame", "", E(R::kStatusScreen, 4)},
      {14, 11, "Header", 1, 3, "Status window header", "", E(R::kStatusScreen, 6)},
      {15, 11, "Prompt", 1, 4, "Status window prompts", "", E(R::kStatusScreen, 12)},
      {16, 11, "Field", 2, 5, "Status window data fields", "", E(R::kStatusScreen, 18)},
      {17, 11, "Status Line", 1, 6, "Main status line", "", E(R::kStatusScreen, 30)},

      {18, 0, "View", 1, 41, "catalog view screens", "", {}},
      {19, 18, "Text", 1, 1, "default text", "", E(R::kViewScreens, 0)},
      {20, 18, "Frame", 1, 2, "window frame", "", E(R::kViewScreens, 4)},
      {21, 18, "Header", 1, 3, "window header", "", E(R::kViewScreens, 10)},
      {22, 18, "Slider Bar", 1, 4, "Slider and Scroll Bars", "", E(R::kViewScreens, 26)},
      {23, 18, "Status Line", 8, 5, "status line", "", E(R::kViewScreens, 30)},
      {24, 18, "Cursor Line", 1, 6, "Hilight cursor line", "", E(R::kViewScreens, 40)},
      {25, 18, "Highlight", 2, 7, "Special highlight header", "", E(R::kViewScreens, 10)},
      {26, 18, "Mouse", 1, 8, "field prompt", "", E(R::kViewScreens, 60)},

      {27, 0, "Edit", 1, 47, "Category and Comment edit windows", "", {}},
      {28, 27, "Text", 1, 1, "", "", E(R::kEditWindows, 0)},
      {29, 27, "Frame", 1, 2, "", "", E(R::kEditWindows, 4)},
      {30, 27, "Header", 1, 3, "", "", E(R::kEditWindows, 6)},
      {31, 27, "Shadow", 1, 4, "", "", E(R::kEditWindows, 8)},
      {32, 27, "Status Line", 8, 5, "", "", E(R::kEditWindows, 30)},
      {33, 27, "Prompt", 1, 6, "", "", E(R::kEditWindows, 12)},
      {34, 27, "Field", 1, 7, "", "", E(R::kEditWindows, 18)},
      {35, 27, "Selected Prompt", 11, 8, "Prompt for selected field", "", E(R::kEditWindows, 14)},
      {36, 27, "Selected Field", 11, 9, "Selected Field", "", E(R::kEditWindows, 20)},

      {37, 0, "Request", 1, 53, "Information request windows", "Rqs't", {}},
      {38, 37, "Text", 1, 1, "", "", E(R::kRequestWindows, 0)},
      {39, 37, "Frame", 1, 2, "", "", E(R::kRequestWindows, 4)},
      {40, 37, "Header", 1, 3, "", "", E(R::kRequestWindows, 6)},
      {41, 37, "Prompt", 1, 4, "", "", E(R::kRequestWindows, 12)},
      {42, 37, "Field", 1, 5, "", "", E(R::kRequestWindows, 18)},

      {43, 0, "Dialog", 1, 62, "Dialog boxes", "", {}},
      {44, 43, "Main Box", 1, 1, "Main dialog window colors", "Main Dialog", {}},
      {45, 44, "Text", 1, 1, "", "", E(R::kDialogBoxes, 0)},
      {46, 44, "Frame", 1, 2, "", "", E(R::kDialogBoxes, 4)},
      {47, 44, "Header", 1, 3, "", "", E(R::kDialogBoxes, 6)},
      {48, 44, "Unsel'd Prompt", 9, 4, "", "", E(R::kDialogBoxes, 12)},
      {49, 44, "Selected Prompt", 1, 5, "", "", E(R::kDialogBoxes, 14)},
      {50, 44, "Unsel'd Field", 1, 6, "", "", E(R::kDialogBoxes, 18)},
      {51, 44, "Selected Field", 2, 7, "", "", E(R::kDialogBoxes, 20)},
      {52, 43, "Controls", 1, 2, "Dialog control objects", "Dialog Controls", {}},
      {53, 52, "Highlight Prompt", 1, 1, "Dialog control title highlight", "", E(R::kDialogControls, 0)},
      {54, 52, "Button", 1, 2, "Dialog Button Controls", "Button", {}},
      {55, 54, "Button", 1, 1, "Button color", "", E(R::kDialogControls, 2)},
      {56, 54, "Default", 1, 2, "Default Button color", "", E(R::kDialogControls, 4)},
      {57, 54, "Highlight", 1, 3, "Highlighted Dialog Button", "", E(R::kDialogControls, 6)},
      {58, 54, "Selected", 1, 4, "Selected Dialog Button", "", E(R::kDialogControls, 8)},
      {59, 54, "Protected", 1, 5, "Protected Button", "", E(R::kDialogControls, 10)},
      {60, 54, "Shadow", 3, 6, "Button Shadow", "", E(R::kDialogControls, 12)},
      {61, 52, "Cluster", 1, 3, "Dialog Cluster controls", "Cluster", {}},
      {62, 61, "Cluster", 1, 1, "Cluster control color", "", E(R::kDialogControls, 14)},
      {63, 61, "Protected", 1, 2, "Protected clusters", "", E(R::kDialogControls, 16)},
      {64, 61, "Highlight", 1, 3, "Highlighted cluster", "", E(R::kDialogControls, 18)},
      {65, 61, "Selected", 1, 4, "Selected cluster item", "", E(R::kDialogControls, 20)},

      {66, 0, "Help", 1, 70, "System help windows (not implemented)", "", {}},
      {67, 66, "Text", 1, 1, "", "", E(R::kHelpWindows, 0)},
      {68, 66, "Frame", 1, 2, "", "", E(R::kHelpWindows, 4)},
      {69, 66, "Header", 1, 3, "", "", E(R::kHelpWindows, 6)},
      {70, 66, "XRef A", 6, 4, "", "", E(R::kHelpWindows, 50)},
      {71, 66, "XRef B", 6, 5, "", "", E(R::kHelpWindows, 52)},
      {72, 66, "XRef C", 6, 6, "", "", E(R::kHelpWindows, 54)},
      {73, 66, "Unsel'd XRef", 1, 7, "", "", E(R::kHelpWindows, 56)},
      {74, 66, "Selct'd XRef", 1, 8, "", "", E(R::kHelpWindows, 58)},

      {75, 0, "Quit", 1, 76, "Exit to DOS", "", {}},
  };
  return items;
}

// Adds the items whose parent is `parent`, each followed by its pull-down.
void AddLevel(kit::Menu& menu, int parent) {
  // The parent keys must form a tree. A key that was its own ancestor would make AddLevel recurse
  // without end. Dialog nests three levels deep: 43, then 52, then 54.
  for (const ColourMenuItem& item : Items()) {
    if (item.parent != parent) continue;
    menu.AddItem(item.name, item.position, item.hot_position, static_cast<kit::MenuKey>(item.key),
                 item.help);
    // An item that opens a pull-down gets its children added between BeginSubMenu and EndSubMenu,
    // so they land inside its pull-down rather than on the current level.
    if (!OpensPullDown(item.key)) continue;
    // Zero coordinates are passed, and the title is the item's pull_down_title, which is empty for
    // most items.
    menu.BeginSubMenu(0, 0, 0, 0, item.pull_down_title);
    AddLevel(menu, item.key);
    // Added after the Menu pull-down's own items, at row 9, between Help Line and Mouse Cursor.
    // The three character codes are passed as given.
    if (item.key == tint_key::kMenu) menu.AddSeparator(kMenuSeparatorRow, 195, 196, 180);
    menu.EndSubMenu();
  }
}

}  // namespace

// A view of the static table, kept in building order.
std::span<const ColourMenuItem> ColourMenuItems() { return Items(); }

// The first item with the key, or null for a key that is not in the table, such as 0 or 76.
const ColourMenuItem* FindColourMenuItem(int key) {
  for (const ColourMenuItem& item : Items()) {
    if (item.key == key) return &item;
  }
  return nullptr;
}

// Empty both for an unknown key and for items without a colour pair. For example, 75 (Quit) and 44
// (Main Box) give none, while 57 gives {kDialogControls, 6}.
std::optional<ColourEntry> EntryOfKey(int key) {
  const ColourMenuItem* item = FindColourMenuItem(key);
  return item ? item->entry : std::nullopt;
}

// True when any item names `key` as its parent. For example, 44 gives true through items 45-51,
// and 45 gives false. Key 0 also gives true, because every bar item has parent 0.
bool OpensPullDown(int key) {
  for (const ColourMenuItem& item : Items()) {
    if (item.parent == key) return true;
  }
  return false;
}

// The dialog-controls record lives in its own member, dialog_colours. The other seven are reached
// through Colours() by casting the enum value, so kMainMenu through kHelpWindows must keep the
// same numbering as config::ColourRecord. The offset is not range-checked and must lie within the
// record's bytes. For example, entry {kDialogControls, 6} gives dialog_colours.bytes[6].
uint8_t& EntryByte(config::Configuration& colours, ColourEntry entry) {
  if (entry.record == ColourRecordId::kDialogControls) {
    return colours.dialog_colours.bytes[static_cast<size_t>(entry.offset)];
  }
  const auto which = static_cast<config::ColourRecord>(static_cast<int>(entry.record));
  return colours.Colours(which).bytes[static_cast<size_t>(entry.offset)];
}

// The bar spans row 2, columns 26 to 80. The status is read after every item has been added. It is
// written to *status in every case, so `status` must not be null. Any value other than kOk
// discards the menu and returns null.
std::unique_ptr<kit::Menu> BuildColourMenu(kit::Display& display, const kit::ColourSet& colours,
                                           int* status) {
  auto menu = std::make_unique<kit::Menu>(display, 2, 26, 80, colours);
  menu->SetShadow(true);
  AddLevel(*menu, 0);
  *status = menu->Status();
  if (*status != kit::kit_status::kOk) return nullptr;
  return menu;
}

}  // namespace vorn::tint
