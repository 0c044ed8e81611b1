// The main menu's tree as data: every item with its key, name, hot-letter
// position, place and help text, and every pull-down box with its separators.
// main_menu.cpp builds the window kit's menu bar from these tables.
#pragma once

#include <span>
#include <vector>

namespace vorn::shell {

// Keys of the main menu items; the main loop dispatches on them.
namespace menu_key {
constexpr int kCatalog = 1;
constexpr int kUpdateAdd = 2;
constexpr int kDefaults = 3;
constexpr int kFileDirectory = 4;
constexpr int kRebuild = 5;
constexpr int kAbout = 6;
constexpr int kView = 7;
constexpr int kViewFiles = 8;
constexpr int kViewArchives = 9;
constexpr int kViewVolumes = 10;
constexpr int kPrinter = 11;
constexpr int kLayout = 12;
constexpr int kLayoutScreen = 13;
constexpr int kScreenFiles = 14;
constexpr int kScreenArchives = 15;
constexpr int kScreenVolumes = 16;
constexpr int kLayoutPrinter = 17;
constexpr int kPrinterFiles = 18;
constexpr int kPrinterArchives = 19;
constexpr int kPrinterVolumes = 20;
constexpr int kOrder = 21;
constexpr int kOrderFiles = 22;
constexpr int kOrderArchives = 23;
constexpr int kOrderVolumes = 24;
constexpr int kSystem = 25;
constexpr int kDosShell = 26;
constexpr int kScreenLines = 27;
constexpr int kSaveOptions = 28;
constexpr int kQuit = 29;
}  // namespace menu_key

struct MenuItemEntry {
  int key;
  int parent;  // key of the item whose pull-down holds it; 0 = on the bar
  const char* name;
  int hot_position;  // 1-based index of the hot letter in the name
  int position;      // column on the bar, or row inside the pull-down
  const char* help;
};

struct PullDownEntry {
  int parent;  // key of the item that opens it
  int left, top, right, bottom;
  std::vector<int> separator_rows;
};

// All 29 items, in building order.
std::span<const MenuItemEntry> MainMenuItems();
// The seven pull-down boxes.
std::span<const PullDownEntry> MainMenuPullDowns();
// The item with a key, or nullptr.
const MenuItemEntry* FindMenuItem(int key);

// Frame and separator characters (code page 437).
constexpr unsigned char kBarSeparatorChar = 179;
constexpr int kBarSeparatorPosition = 30;
constexpr unsigned char kFrameTopLeft = 214, kFrameBottomLeft = 211;
constexpr unsigned char kFrameTopRight = 183, kFrameBottomRight = 189;
constexpr unsigned char kFrameHorizontal = 196, kFrameVertical = 186;
constexpr unsigned char kSeparatorLeft = 199, kSeparatorFill = 196, kSeparatorRight = 182;

}  // namespace vorn::shell
