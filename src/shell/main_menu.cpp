/*
 * Builds the menu bar from the static tables of menu_tree, protects the View items by the
 * catalog's key counts, and turns a chosen key into its command. DispatchMenuKey then redraws the
 * counts or writes the settings, as each command requires. Within each group, the Files, Archives
 * and Volumes keys are told apart by their offset from that group's Files key.
 */
#include "shell/main_menu.h"

#include "kit/display.h"
#include "kit/window.h"
#include "shell/commands.h"
#include "shell/menu_tree.h"
#include "shell/screen_lines.h"
#include "shell/status_screen.h"

namespace vorn::shell {
namespace {

using namespace menu_key;

const PullDownEntry* FindPullDown(int parent) {
  for (const PullDownEntry& pull_down : MainMenuPullDowns()) {
    if (pull_down.parent == parent) return &pull_down;
  }
  return nullptr;
}

// Adds the items whose parent is `parent`, each followed by its pull-down.
void AddLevel(kit::Menu& menu, int parent) {
  for (const MenuItemEntry& item : MainMenuItems()) {
    if (item.parent != parent) continue;
    menu.AddItem(item.name, item.position, item.hot_position, item.key, item.help);
    const PullDownEntry* box = FindPullDown(item.key);
    if (box == nullptr) continue;
    // The children are added between BeginSubMenu and EndSubMenu so that they land in this box.
    // The recursion goes as deep as the tree does. The separators are added after the children, at
    // the rows the box lists.
    menu.BeginSubMenu(box->left, box->top, box->right, box->bottom);
    AddLevel(menu, item.key);
    for (int row : box->separator_rows) {
      menu.AddSeparator(row, kSeparatorLeft, kSeparatorFill, kSeparatorRight);
    }
    menu.EndSubMenu();
  }
}

// Offset 0 from files_key gives Files and offset 1 gives Archives. Any other offset falls to
// Volumes.
CatalogKind KindOfViewKey(int key, int files_key) {
  switch (key - files_key) {
    case 0:
      return CatalogKind::kFiles;
    case 1:
      return CatalogKind::kArchives;
    default:
      return CatalogKind::kVolumes;
  }
}

}  // namespace

std::unique_ptr<kit::Menu> BuildMainMenu(kit::Display& display, const kit::ColourSet& colours,
                                         int* status) {
  auto menu = std::make_unique<kit::Menu>(display, 2, 1, 80, colours);
  menu->SetFrame(kit::FrameChars{kFrameTopLeft, kFrameBottomLeft, kFrameTopRight,
                                 kFrameBottomRight, kFrameHorizontal, kFrameVertical});
  AddLevel(*menu, 0);
  menu->AddSeparator(kBarSeparatorPosition, kBarSeparatorChar, kBarSeparatorChar,
                     kBarSeparatorChar);
  *status = menu->Status();
  // On failure the menu is destroyed here, and only *status tells the caller why.
  if (*status != kit::kit_status::kOk) return nullptr;
  return menu;
}

void ProtectViewItems(kit::Menu& menu, int32_t volume_keys, int32_t archive_keys,
                      int32_t file_keys) {
  // A count below 1 protects the item, and a positive count unprotects it. Calling this again
  // after the counts change therefore makes View selectable again.
  menu.Protect(kViewVolumes, volume_keys < 1);
  menu.Protect(kViewArchives, archive_keys < 1);
  menu.Protect(kViewFiles, file_keys < 1);
}

void RunScreenLinesToggle(ProgramContext& context) {
  if (!ScreenLinesAvailable(context.display)) return;
  // The menu is erased at the old geometry before the row count changes. The status screen, the
  // help line for the still-current item and the menu are then drawn in that order, so the menu
  // ends on top.
  if (context.menu) context.menu->Erase();
  ToggleScreenLines(context.display);
  context.DrawStatusScreen();
  if (context.help_line) {
    context.help_line->Draw();
    const MenuItemEntry* item =
        context.menu ? FindMenuItem(static_cast<int>(context.menu->CurrentKey())) : nullptr;
    context.help_line->Show(item ? item->help : "");
  }
  if (context.menu) context.menu->Draw();
}

void DispatchMenuKey(ProgramContext& context, int key) {
  switch (key) {
    case kUpdateAdd:
      // Open pull-downs are closed before the cataloging run takes the screen.
      if (context.menu) context.menu->CloseAll();
      RunUpdateAdd(context, false);
      context.RedrawCounts();
      break;
    case kDefaults:
      RunDefaultsDialog(context);
      context.RedrawNameAndDrive();
      // Written whether or not the dialog was accepted, since its result is ignored here.
      WriteSettings(context);
      break;
    case kFileDirectory:
      RunFileDirectory(context);
      break;
    case kRebuild:
      RunRebuild(context);
      context.RedrawCounts();
      break;
    case kAbout:
      ShowAboutBox(context.forms, context.Colours(config::ColourRecord::kStatusScreen));
      break;
    case kViewFiles:
    case kViewArchives:
    case kViewVolumes:
      RunViewer(context, KindOfViewKey(key, kViewFiles));
      context.RedrawCounts();
      break;
    case kPrinter:
      RunPrinterDialog(context);
      break;
    case kScreenFiles:
    case kScreenArchives:
    case kScreenVolumes:
      if (RunScreenLayoutEditor(context, KindOfViewKey(key, kScreenFiles))) WriteSettings(context);
      break;
    case kPrinterFiles:
    case kPrinterArchives:
    case kPrinterVolumes:
      if (RunPrinterLayoutEditor(context, KindOfViewKey(key, kPrinterFiles))) {
        WriteSettings(context);
      }
      break;
    case kOrderFiles:
    case kOrderArchives:
    case kOrderVolumes:
      RunOrderDialog(context, KindOfViewKey(key, kOrderFiles));
      // Written here because RunOrderDialog clears the viewing context's own write hook.
      WriteSettings(context);
      break;
    case kDosShell:
      RunDosShell(context);
      break;
    case kScreenLines:
      RunScreenLinesToggle(context);
      break;
    case kSaveOptions:
      WriteSettings(context);
      break;
    default:  // items that only open pull-downs, and Quit
      break;
  }
}

}  // namespace vorn::shell
