// A horizontal menu bar with nested pull-downs.
//
// Building: items are added to the current level, which starts as the bar.
// BeginSubMenu() attaches a pull-down to the item added last and makes it
// the current level; EndSubMenu() returns to the level above. Positions:
// a bar item's position is the screen column where its name starts; a
// pull-down item's position is its row inside the pull-down's box (1 = the
// box's top row). A pull-down's box is its text area in screen coordinates
// (the frame lies one cell outside it), or all zeros to let the menu place
// and size it. The hot letter is given as the 1-based index of the letter
// in the item's name ("Screen Lines" with 8 has the hot letter L).
//
// Colours come from a ColourSet: text, selection bar, protected item, hot
// letter, frame, header (pull-down titles) and shadow.
//
// Run(posted) returns a command: cmd::kAccept when an item without a
// pull-down was chosen (Enter, hot letter, click), cmd::kCancel for Esc on
// the bar, cmd::kKitEnded when the kit ended the menu (input ran out), the
// command of a key the caller added to commands(), or a hot-key command
// when SetHotKeys bound them. It runs in the modal loop (modal_loop.h). CurrentKey() is the
// highlighted item's key afterwards. The pull-downs stay open between runs
// until CloseAll() (or the user) closes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/colours.h"
#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/modal_loop.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace vorn::kit {

using MenuKey = uint32_t;

class Menu : public ModalComponent {
 public:
  // Called whenever the highlighted item changes, with its key and help text.
  using HelpHook = std::function<void(MenuKey key, const std::string& help)>;

  // The bar occupies `row` from column `left` to column `right` of the
  // display's screen.
  Menu(Display& display, int row, int left, int right, const ColourSet& colours);
  ~Menu() override;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  // --- building ---
  void AddItem(std::string_view name, int position, int hot_index, MenuKey key,
               std::string_view help = {});
  // Opens a pull-down for the last added item of the current level.
  void BeginSubMenu(int left, int top, int right, int bottom,
                    std::string_view title = {});
  void EndSubMenu();
  // In a pull-down: a line across the box at `position` (a row) joining the
  // frame with `left`/`right` and drawn with `fill`. On the bar: the `left`
  // character at column `position`.
  void AddSeparator(int position, uint8_t left, uint8_t fill, uint8_t right);
  // Frame characters of the pull-downs added from now on (and by default).
  void SetFrame(const FrameChars& chars) { frame_ = chars; }
  void SetShadow(bool on) { shadow_ = on; }
  // 0 when everything added so far fits and every sub-menu was ended; a
  // kit_status number otherwise.
  int Status() const {
    if (status_ != kit_status::kOk) return status_;
    return build_stack_.size() == 1 ? kit_status::kOk : kit_status::kNoOpenSubMenu;
  }

  // --- settings ---
  void Protect(MenuKey key, bool is_protected = true);
  bool IsProtected(MenuKey key) const;
  void SetHelpHook(HelpHook hook) { help_hook_ = std::move(hook); }
  CommandProcessor& commands() { return commands_; }
  // How Run treats Alt-X, Alt-A and F5 (off at first).
  void SetHotKeys(const HotKeys& hot_keys) { hot_keys_ = hot_keys; }
  const ColourSet& colours() const { return colours_; }

  // --- running ---
  // A non-zero posted command is returned at once, without reading input.
  int Run(int posted_command = 0);
  MenuKey CurrentKey() const;
  // Highlights the item with this key, opening the pull-downs above it.
  bool Select(MenuKey key);

  // Takes every open pull-down off the screen (the bar stays).
  void CloseAll();
  // Takes the whole menu off the screen / puts the bar back.
  void Erase();
  void Draw();
  bool Drawn() const { return bar_drawn_; }

  // --- ModalComponent ---
  const CommandProcessor& Commands() const override { return commands_; }
  int Handle(const Event& event, int command) override;

 private:
  struct Item;
  struct Level;
  struct OpenLevel;

  Level* CurrentBuildLevel();
  void DrawBar();
  void DrawLevel(const OpenLevel& open);
  void DrawItem(const Level& level, int index, bool highlighted);
  void OpenSub(int depth);
  void CloseTo(int depth);
  void Highlight(int index);
  void Step(int direction);
  void BarStep(int direction, bool open_after);
  void Edge(bool first);
  int Cancel();
  int Key(KeyCode key, int command);
  int BarCommand(int command);
  int PullDownCommand(int command, int depth);
  int Choose(int index);
  int HotLetter(uint8_t ch);
  int Click(int col, int row);
  void NotifyHelp();
  Item* Find(MenuKey key, std::vector<int>* path);
  void PlaceSub(Level& parent, int item_index, Level& sub);

  Display& display_;
  int row_, left_, right_;
  ColourSet colours_;
  FrameChars frame_;
  bool shadow_ = false;
  int status_ = kit_status::kOk;
  std::unique_ptr<Level> bar_;
  std::vector<Level*> build_stack_;
  std::vector<std::unique_ptr<OpenLevel>> open_;  // open_[0] is the bar
  std::vector<MenuKey> protected_;
  HelpHook help_hook_;
  CommandProcessor commands_;
  HotKeys hot_keys_;
  SavedArea under_bar_;
  bool bar_drawn_ = false;
  MenuKey last_help_key_ = 0;
  bool help_sent_ = false;
};

}  // namespace vorn::kit
