/*
 * Holds the main menu as two static tables. The item table gives each item's key, its parent's key
 * (0 for the bar), its name, two position numbers and its help text. The pull-down table gives the
 * box each opening item shows. The shell reads both tables through spans and finds an item by key
 * with a linear search.
 */
#include "shell/menu_tree.h"

#include <array>

namespace vorn::shell {
namespace {

using namespace menu_key;

// AddLevel scans the whole table once for each parent, so siblings appear in table order. The row
// numbers inside a box skip the rows kept for separators: Catalog's children use 1, 3, 4, 5 and 7,
// leaving 2 and 6 for the separators listed in kPullDowns.
const std::array<MenuItemEntry, 29> kItems = {{
    {kCatalog, 0, "Catalog", 1, 2, "Maintain catalog entries"},
    {kUpdateAdd, kCatalog, "Update/Add", 1, 1, "Add and /or update catalog entries"},
    {kDefaults, kCatalog, "Defaults", 1, 3, "Set system defaults (Catalog name, disk drive, etc.)"},
    {kFileDirectory, kCatalog, "File Directory", 1, 4, "Display a disk directory"},
    {kRebuild, kCatalog, "Rebuild", 1, 5, "Rebuild system index and record counts"},
    {kAbout, kCatalog, "About", 1, 7, "Display information about VORN"},
    {kView, 0, "View", 1, 11, "View catalog entries"},
    {kViewFiles, kView, "Files", 1, 1, "View cataloged files"},
    {kViewArchives, kView, "Archives", 1, 2, "View cataloged archives"},
    {kViewVolumes, kView, "Volumes", 1, 3, "View cataloged volumes"},
    {kPrinter, kView, "Printer", 1, 5, "Select default printer"},
    {kLayout, kView, "Layout", 1, 6, "Layout screen and printer field positions"},
    {kLayoutScreen, kLayout, "Screen", 1, 1, "Layout screen view positions"},
    {kScreenFiles, kLayoutScreen, "Files", 1, 1, "Layout screen files view positions"},
    {kScreenArchives, kLayoutScreen, "Archives", 1, 2, "Layout screen archive view positions"},
    {kScreenVolumes, kLayoutScreen, "Volumes", 1, 3, "Layout screen volume view positions"},
    {kLayoutPrinter, kLayout, "Printer", 1, 2, "Layout printer field positions"},
    {kPrinterFiles, kLayoutPrinter, "Files", 1, 1, "Layout printer file field positions"},
    {kPrinterArchives, kLayoutPrinter, "Archives", 1, 2, "Layout printer archive field positions"},
    {kPrinterVolumes, kLayoutPrinter, "Volumes", 1, 3, "Layout printer volume field positions"},
    {kOrder, kView, "Order", 1, 7, "Set view sequence"},
    {kOrderFiles, kOrder, "Files", 1, 1, "Set view files sequence"},
    {kOrderArchives, kOrder, "Archives", 1, 2, "Set view archives sequence"},
    {kOrderVolumes, kOrder, "Volumes", 1, 3, "Set view volumes sequence"},
    {kSystem, 0, "System", 1, 17, "System shell and utilities"},
    {kDosShell, kSystem, "DOS Shell", 1, 1, "Temporary DOS Shell"},
    {kScreenLines, kSystem, "Screen Lines", 8, 2, "Toggle number of screen lines (EGA/VGA only)"},
    {kSaveOptions, kSystem, "Save Options", 1, 3, "Save configuration settings"},
    {kQuit, 0, "Quit", 1, 25, "Exit to DOS"},
}};

// Each entry holds the key of the item that opens it, the box corners passed to BeginSubMenu and
// the rows that get separators. Keys with no entry here open no box.
const std::array<PullDownEntry, 7> kPullDowns = {{
    {kCatalog, 4, 4, 19, 10, {2, 6}},
    {kView, 13, 4, 22, 10, {4}},
    {kLayout, 17, 11, 25, 12, {}},
    {kLayoutScreen, 21, 13, 30, 15, {}},
    {kLayoutPrinter, 21, 14, 30, 16, {}},
    {kOrder, 17, 12, 26, 14, {}},
    {kSystem, 19, 4, 32, 6, {}},
}};

}  // namespace

std::span<const MenuItemEntry> MainMenuItems() { return kItems; }

std::span<const PullDownEntry> MainMenuPullDowns() { return kPullDowns; }

// Returns null for a key with no item, which RunScreenLinesToggle turns into a blank help line.
const MenuItemEntry* FindMenuItem(int key) {
  for (const MenuItemEntry& item : kItems) {
    if (item.key == key) return &item;
  }
  return nullptr;
}

}  // namespace vorn::shell
