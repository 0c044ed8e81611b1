/*
 * Builds and runs a menu bar with nested pull-downs. While building, build_stack_ holds the chain
 * of levels being filled: items and separators go to its top entry, and the first bad placement is
 * kept in status_. While running, open_ holds the levels on the screen: open_[0] is the bar and
 * each later entry is a pull-down with its own Window. Keys, clicks and Esc from the modal loop
 * act on the last entry. Each change of highlight redraws only the two items involved and calls
 * the help hook once per new key.
 */
#include "kit/menu.h"

#include <algorithm>

#include "base/text.h"
#include "kit/display.h"

namespace vorn::kit {
namespace {

constexpr uint8_t kSubMenuMark = 16;  // right-pointing triangle

// A command ends the run when it is neither kNone nor one for which IsKitCommand is true, such as
// a command the caller added to commands().
bool IsEnding(int command) { return command != cmd::kNone && !IsKitCommand(command); }

// In a pull-down, pos is a row of the box and all three characters are drawn. On the bar, pos is a
// column and only `left` is drawn.
struct Separator {
  int pos;
  uint8_t left, fill, right;
};

}  // namespace

// Each item may own a further pull-down through `sub`. `hot` is the 1-based index of the hot
// letter in `name`.
struct Menu::Item {
  std::string name;
  int pos = 0;
  int hot = 0;
  MenuKey key = 0;
  std::string help;
  std::unique_ptr<Level> sub;

  // An out-of-range index gives 0, meaning no hot letter. "Screen Lines" with hot 8 gives name[7],
  // 'L'. The letter is uppercased so lookups ignore case.
  char HotLetter() const {
    if (hot < 1 || hot > static_cast<int>(name.size())) return 0;
    return base::AsciiUpper(name[static_cast<size_t>(hot - 1)]);
  }
};

// For an automatic level, EndSubMenu stores the width and height in right and bottom while left
// and top stay 0. PlaceSub turns them into screen coordinates.
struct Menu::Level {
  bool bar = false;
  int left = 0, top = 0, right = 0, bottom = 0;  // pull-down box (text area)
  bool automatic = false;                        // placed when opened
  std::string title;
  FrameChars frame;
  bool shadow = false;
  std::vector<Item> items;
  std::vector<Separator> separators;
  int current = 0;

  bool HasSubMenus() const {
    return std::any_of(items.begin(), items.end(), [](const Item& i) { return i.sub != nullptr; });
  }
};

// `level` is not owned here; bar_ or the parent Item's sub owns it.
struct Menu::OpenLevel {
  Level* level = nullptr;
  std::unique_ptr<Window> window;  // none for the bar
};

// open_ starts with the bar, so open_.back() is valid from construction on and every run-time
// method relies on that.
Menu::Menu(Display& display, int row, int left, int right, const ColourSet& colours)
    : display_(display), row_(row), left_(left), right_(right), colours_(colours),
      bar_(std::make_unique<Level>()), commands_(MenuCommands()) {
  bar_->bar = true;
  build_stack_.push_back(bar_.get());
  auto open = std::make_unique<OpenLevel>();
  open->level = bar_.get();
  open_.push_back(std::move(open));
  const Screen& screen = display_.screen();
  // All coordinates are 1-based, and a bad bar only sets status_, which makes Draw and Run do
  // nothing.
  if (right < left || row < 1 || left < 1 || row > screen.Rows() || right > screen.Cols()) {
    status_ = kit_status::kOutsideScreen;
  }
}

// The help hook is dropped first: what it writes to may already be gone.
Menu::~Menu() {
  help_hook_ = nullptr;
  Erase();
}

// ---------------------------------------------------------------- building

Menu::Level* Menu::CurrentBuildLevel() { return build_stack_.back(); }

// The item is kept even when it is bad, and only the first error reaches status_.
void Menu::AddItem(std::string_view name, int position, int hot_index, MenuKey key,
                   std::string_view help) {
  Level* level = CurrentBuildLevel();
  Item item;
  item.name = std::string(name);
  item.pos = position;
  item.hot = hot_index;
  item.key = key;
  item.help = std::string(help);
  const int len = static_cast<int>(item.name.size());
  bool ok = hot_index >= 1 && hot_index <= len;
  // On the bar, the column before the name must be at or right of left_, and the name's last
  // column at or left of right_. For example, position 5 with a 4-letter name checks 4 >= left_
  // and 8 <= right_.
  if (level->bar) ok = ok && position - 1 >= left_ && position + len <= right_ + 1;
  if (!ok && status_ == kit_status::kOk) status_ = kit_status::kBadItem;
  level->items.push_back(std::move(item));
}

// With no item yet there is nothing to attach to, and the level is not pushed.
void Menu::BeginSubMenu(int left, int top, int right, int bottom, std::string_view title) {
  Level* parent = CurrentBuildLevel();
  if (parent->items.empty()) {
    if (status_ == kit_status::kOk) status_ = kit_status::kNoOpenSubMenu;
    return;
  }
  auto sub = std::make_unique<Level>();
  sub->left = left;
  sub->top = top;
  sub->right = right;
  sub->bottom = bottom;
  sub->automatic = left == 0 && top == 0 && right == 0 && bottom == 0;
  sub->title = std::string(title);
  // The frame and shadow are copied now, so a later SetFrame or SetShadow only affects pull-downs
  // begun after it.
  sub->frame = frame_;
  sub->shadow = shadow_;
  build_stack_.push_back(sub.get());
  parent->items.back().sub = std::move(sub);
}

void Menu::EndSubMenu() {
  // Only the bar is on the stack, so there is nothing to end.
  if (build_stack_.size() < 2) {
    if (status_ == kit_status::kOk) status_ = kit_status::kNoOpenSubMenu;
    return;
  }
  Level& level = *CurrentBuildLevel();
  build_stack_.pop_back();
  // Two columns are reserved for the sub-menu mark when any item of this level opens a pull-down.
  const int marker = level.HasSubMenus() ? 2 : 0;
  if (level.automatic) {
    int width = 0, height = 0;
    for (const Item& item : level.items) {
      // The width is the longest name plus its two padding spaces plus the mark. For example,
      // "Save As" with a marker gives 7+2+2 = 11.
      width = std::max(width, static_cast<int>(item.name.size()) + 2 + marker);
      height = std::max(height, item.pos);
    }
    for (const Separator& s : level.separators) height = std::max(height, s.pos);
    level.right = width;   // sizes only; the position is set when opened
    level.bottom = height;
    return;
  }
  const Screen& screen = display_.screen();
  // A fixed box must leave room for its frame on every side, so its text area must start at column
  // and row 2 and end one cell inside the screen.
  bool ok = level.left >= 2 && level.top >= 2 && level.right + 1 <= screen.Cols() &&
            level.bottom + 1 <= screen.Rows() && level.right >= level.left &&
            level.bottom >= level.top;
  const int width = level.right - level.left + 1;
  const int height = level.bottom - level.top + 1;
  for (const Item& item : level.items) {
    // Each item row must lie in the box, and each name plus its leading space must fit the width.
    ok = ok && item.pos >= 1 && item.pos <= height &&
         static_cast<int>(item.name.size()) + 1 <= width;
  }
  for (const Separator& s : level.separators) ok = ok && s.pos >= 1 && s.pos <= height;
  if (!ok && status_ == kit_status::kOk) status_ = kit_status::kBadItem;
}

void Menu::AddSeparator(int position, uint8_t left, uint8_t fill, uint8_t right) {
  Level* level = CurrentBuildLevel();
  // Bar separators are checked here. Pull-down separators are checked in EndSubMenu once the box
  // is known.
  if (level->bar && (position < left_ || position > right_) && status_ == kit_status::kOk) {
    status_ = kit_status::kBadItem;
  }
  level->separators.push_back({position, left, fill, right});
}

// ---------------------------------------------------------------- settings

void Menu::Protect(MenuKey key, bool is_protected) {
  // The protected list never holds a key twice, and unprotecting an unknown key does nothing.
  const auto it = std::find(protected_.begin(), protected_.end(), key);
  if (is_protected && it == protected_.end()) protected_.push_back(key);
  if (!is_protected && it != protected_.end()) protected_.erase(it);
  if (!bar_drawn_) return;
  // Every open level is redrawn so the protected colour shows at once.
  for (const auto& open : open_) DrawLevel(*open);
}

bool Menu::IsProtected(MenuKey key) const {
  return std::find(protected_.begin(), protected_.end(), key) != protected_.end();
}

MenuKey Menu::CurrentKey() const {
  const Level& level = *open_.back()->level;
  // An empty level has no current item, so 0 is returned.
  if (level.items.empty()) return 0;
  return level.items[static_cast<size_t>(level.current)].key;
}

// ---------------------------------------------------------------- drawing

void Menu::Draw() {
  if (Status() != kit_status::kOk) return;
  Screen& screen = display_.screen();
  // The screen is saved only on the first Draw, so a redraw never saves the menu itself as what
  // lies under the bar.
  if (!bar_drawn_) under_bar_ = screen.Save(left_, row_, right_, row_);
  bar_drawn_ = true;
  for (const auto& open : open_) DrawLevel(*open);
}

void Menu::Erase() {
  // Pull-downs are hidden before the bar's area is restored.
  CloseAll();
  if (!bar_drawn_) return;
  display_.screen().Restore(under_bar_);
  bar_drawn_ = false;
}

void Menu::DrawBar() {
  Screen& screen = display_.screen();
  const bool colour = display_.colour();
  screen.Fill(left_, row_, right_, row_, ' ', colours_.Attr(role::kText, colour));
  for (const Separator& s : bar_->separators) {
    // Only the separator's `left` character is placed on the bar, before the items are drawn.
    screen.Put(s.pos, row_, s.left, colours_.Attr(role::kText, colour));
  }
  for (int i = 0; i < static_cast<int>(bar_->items.size()); ++i) {
    DrawItem(*bar_, i, i == bar_->current);
  }
}

void Menu::DrawLevel(const OpenLevel& open) {
  if (open.level->bar) {
    DrawBar();
    return;
  }
  Window& window = *open.window;
  // Separators are drawn over the frame columns on either side of the text area, joining the line
  // to the frame.
  window.Clear();
  Screen& screen = display_.screen();
  const uint8_t frame_attr = window.Attr(role::kFrame);
  for (const Separator& s : open.level->separators) {
    const int row = window.Top() + s.pos - 1;
    screen.Put(window.Left() - 1, row, s.left, frame_attr);
    screen.Fill(window.Left(), row, window.Right(), row, s.fill, frame_attr);
    screen.Put(window.Right() + 1, row, s.right, frame_attr);
  }
  const Level& level = *open.level;
  for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
    DrawItem(level, i, i == level.current);
  }
}

// Bar items show as " name " from the column before the name; pull-down
// items fill their row with the name from the box's second column and a
// mark at the right end when they open a further pull-down.
void Menu::DrawItem(const Level& level, int index, bool highlighted) {
  const Item& item = level.items[static_cast<size_t>(index)];
  const bool colour = display_.colour();
  const bool locked = IsProtected(item.key);
  // The highlight wins over the protected colour, which wins over plain text.
  uint8_t attr = colours_.Attr(role::kText, colour);
  if (locked) attr = colours_.Attr(role::kProtected, colour);
  if (highlighted) attr = colours_.Attr(role::kSelectionBar, colour);
  Screen& screen = display_.screen();
  int col, row, width;
  if (level.bar) {
    col = item.pos - 1;
    row = row_;
    width = static_cast<int>(item.name.size()) + 2;
  } else {
    col = level.left;
    row = level.top + item.pos - 1;
    width = level.right - level.left + 1;
  }
  screen.Fill(col, row, col + width - 1, row, ' ', attr);
  screen.WriteText(col + 1, row, item.name, attr);
  // The name starts at col+1, so col+hot is the hot letter's cell. It is not marked on protected
  // or highlighted items.
  if (!locked && !highlighted && item.HotLetter() != 0) {
    screen.WriteAttr(col + item.hot, row, 1, colours_.Attr(role::kHotLetter, colour));
  }
  if (!level.bar && item.sub) screen.Put(col + width - 1, row, kSubMenuMark, attr);
}

// ---------------------------------------------------------------- opening

void Menu::PlaceSub(Level& parent, int item_index, Level& sub) {
  // Fixed boxes keep the place they were given.
  if (!sub.automatic) return;
  const Screen& screen = display_.screen();
  const Item& item = parent.items[static_cast<size_t>(item_index)];
  // On the first opening, left is 0 and right already holds the width. Once placed, the width is
  // right-left+1 again, so reopening keeps the same size.
  const int width = sub.right - sub.left + (sub.left == 0 ? 0 : 1);
  const int height = sub.bottom - sub.top + (sub.top == 0 ? 0 : 1);
  int left, top;
  // Under a bar item the text starts two rows below the bar, leaving one row for the top frame.
  // Beside a pull-down, +3 clears the parent's right frame and the new left frame. The sub's top
  // frame then lies on the chosen item's row.
  if (parent.bar) {
    left = item.pos;
    top = row_ + 2;
  } else {
    left = parent.right + 3;
    top = parent.top + item.pos;
  }
  // The clamps keep the text area at column and row 2 or more, and right and bottom at least one
  // cell inside the screen for the frame. For example, width 11 on 80 columns limits left to 69.
  left = std::clamp(left, 2, std::max(screen.Cols() - width, 2));
  top = std::clamp(top, 2, std::max(screen.Rows() - height, 2));
  sub.left = left;
  sub.top = top;
  sub.right = left + width - 1;
  sub.bottom = top + height - 1;
}

void Menu::OpenSub(int depth) {
  Level& parent = *open_[static_cast<size_t>(depth)]->level;
  if (parent.items.empty()) return;
  Item& item = parent.items[static_cast<size_t>(parent.current)];
  if (!item.sub) return;
  // Deeper pull-downs are closed first, so only one chain of pull-downs is ever open.
  CloseTo(depth);
  PlaceSub(parent, parent.current, *item.sub);
  WindowOptions options;
  options.left = item.sub->left;
  options.top = item.sub->top;
  options.right = item.sub->right;
  options.bottom = item.sub->bottom;
  options.colours = colours_;
  options.frame = item.sub->frame;
  options.title = item.sub->title;
  options.shadow = item.sub->shadow;
  auto open = std::make_unique<OpenLevel>();
  open->level = item.sub.get();
  open->window = std::make_unique<Window>(display_, options);
  // If the window does not fit, nothing is pushed and the menu stays as it was.
  if (open->window->Status() != kit_status::kOk) return;
  open->window->Draw();
  Level& sub = *item.sub;
  if (sub.items.empty()) sub.current = 0;
  // The level is pushed before Step so that Step, Highlight and NotifyHelp act on the new
  // pull-down. A protected current item is moved past.
  open_.push_back(std::move(open));
  if (!sub.items.empty() && IsProtected(sub.items[static_cast<size_t>(sub.current)].key)) {
    Step(1);
  }
  DrawLevel(*open_.back());
  NotifyHelp();
}

void Menu::CloseTo(int depth) {
  // CloseTo keeps open_[0..depth]. Depth 0 leaves only the bar.
  while (static_cast<int>(open_.size()) > depth + 1) {
    open_.back()->window->Hide();
    open_.pop_back();
  }
}

void Menu::CloseAll() {
  CloseTo(0);
  NotifyHelp();
}

// ---------------------------------------------------------------- moving

void Menu::Highlight(int index) {
  OpenLevel& open = *open_.back();
  Level& level = *open.level;
  // An index out of range is ignored.
  if (index < 0 || index >= static_cast<int>(level.items.size())) return;
  const int old = level.current;
  level.current = index;
  // Only the old and new items are redrawn, and only while the menu is on the screen.
  if (bar_drawn_) {
    DrawItem(level, old, false);
    DrawItem(level, index, true);
  }
  NotifyHelp();
}

// Moves to the next selectable item of the active level, wrapping round.
void Menu::Step(int direction) {
  const Level& level = *open_.back()->level;
  const int n = static_cast<int>(level.items.size());
  if (n == 0) return;
  for (int step = 1; step <= n; ++step) {
    // The double modulo keeps the index non-negative. Current 0, direction -1 and n 5 give (-1 % 5
    // + 5) % 5 = 4. The current item itself is tried last, and nothing changes when all items are
    // protected.
    const int index = ((level.current + direction * step) % n + n) % n;
    if (!IsProtected(level.items[static_cast<size_t>(index)].key)) {
      Highlight(index);
      return;
    }
  }
}

// Highlights the first (or last) selectable item of the active level.
void Menu::Edge(bool first) {
  const Level& level = *open_.back()->level;
  const int n = static_cast<int>(level.items.size());
  // If every item is protected, the highlight stays where it was.
  for (int k = 0; k < n; ++k) {
    const int index = first ? k : n - 1 - k;
    if (!IsProtected(level.items[static_cast<size_t>(index)].key)) {
      Highlight(index);
      return;
    }
  }
}

void Menu::BarStep(int direction, bool open_after) {
  // Used by Left and Right both on the bar and inside a pull-down. With open_after, the
  // neighbouring bar item's pull-down opens in place of the closed one.
  CloseTo(0);
  Step(direction);
  if (open_after) OpenSub(0);
}

void Menu::NotifyHelp() {
  const Level& level = *open_.back()->level;
  if (level.items.empty()) return;
  const Item& item = level.items[static_cast<size_t>(level.current)];
  // help_sent_ lets the first call go through even when the key is 0. After that, the hook runs
  // only when the key differs from the last one sent.
  if (help_sent_ && item.key == last_help_key_) return;
  help_sent_ = true;
  last_help_key_ = item.key;
  if (help_hook_) help_hook_(item.key, item.help);
}

// ---------------------------------------------------------------- choosing

// The item `index` of the active level was chosen: a protected item is
// refused, an item with a pull-down opens it, any other ends the run.
int Menu::Choose(int index) {
  Level& level = *open_.back()->level;
  const Item& item = level.items[static_cast<size_t>(index)];
  if (IsProtected(item.key)) {
    // The error hook gets the first chance to report the refusal, and the bell sounds only when it
    // does not take it.
    if (!commands_.Error(kit_error::kProtectedItem, item.name)) display_.Bell();
    return cmd::kNone;
  }
  if (level.current != index) Highlight(index);
  if (item.sub) {
    // The pull-down opens below the active level, which is the last one in open_.
    OpenSub(static_cast<int>(open_.size()) - 1);
    return cmd::kNone;
  }
  return cmd::kAccept;
}

int Menu::HotLetter(uint8_t ch) {
  const Level& level = *open_.back()->level;
  const char letter = base::AsciiUpper(static_cast<char>(ch));
  for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
    // The first match wins. Protected items still match and are then refused by Choose.
    if (level.items[static_cast<size_t>(i)].HotLetter() == letter) return Choose(i);
  }
  return cmd::kNone;
}

int Menu::Click(int col, int row) {
  // Pull-downs are tried innermost first. A click in a text area that lands on no item row, such
  // as a separator, does nothing. A click outside every open window falls through to the bar.
  for (int depth = static_cast<int>(open_.size()) - 1; depth >= 1; --depth) {
    const Window& window = *open_[static_cast<size_t>(depth)]->window;
    if (!window.InTextArea(col, row)) continue;
    const Level& level = *open_[static_cast<size_t>(depth)]->level;
    for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
      if (level.top + level.items[static_cast<size_t>(i)].pos - 1 != row) continue;
      CloseTo(depth);
      return Choose(i);
    }
    return cmd::kNone;
  }
  if (row != row_ || col < left_ || col > right_) return cmd::kNone;
  for (int i = 0; i < static_cast<int>(bar_->items.size()); ++i) {
    const Item& item = bar_->items[static_cast<size_t>(i)];
    // The hit range pos-1 to pos+len matches the " name " cells that DrawItem fills.
    if (col >= item.pos - 1 && col <= item.pos + static_cast<int>(item.name.size())) {
      CloseTo(0);
      return Choose(i);
    }
  }
  return cmd::kNone;
}

bool Menu::Select(MenuKey key) {
  std::vector<int> path;
  if (Find(key, &path) == nullptr) return false;
  CloseTo(0);
  // Find's path gives the item index at each depth. Each level's current item is set before
  // OpenSub so the right pull-down opens. The last level is only highlighted. An unknown key
  // changes nothing and returns false.
  for (size_t depth = 0; depth < path.size(); ++depth) {
    open_.back()->level->current = path[depth];
    if (depth + 1 < path.size()) OpenSub(static_cast<int>(depth));
  }
  if (bar_drawn_) DrawLevel(*open_.back());
  NotifyHelp();
  return true;
}

Menu::Item* Menu::Find(MenuKey key, std::vector<int>* path) {
  // Depth-first search; `path` receives the item index at each level.
  std::function<Item*(Level&)> search = [&](Level& level) -> Item* {
    for (int i = 0; i < static_cast<int>(level.items.size()); ++i) {
      Item& item = level.items[static_cast<size_t>(i)];
      path->push_back(i);
      if (item.key == key) return &item;
      if (item.sub) {
        if (Item* found = search(*item.sub)) return found;
      }
      path->pop_back();
    }
    return nullptr;
  };
  path->clear();
  return search(*bar_);
}

// ---------------------------------------------------------------- running

int Menu::Run(int posted_command) {
  // A posted command returns before anything is drawn.
  if (posted_command != 0) return posted_command;
  if (Status() != kit_status::kOk) return cmd::kKitEnded;
  if (!bar_drawn_) Draw();
  NotifyHelp();
  return RunModal(display_, *this, hot_keys_);
}

int Menu::Handle(const Event& event, int command) {
  // Key events go to Key. Other events only matter as clicks, Esc or commands that end the run.
  if (event.kind == Event::Kind::kKey) return Key(event.key, command);
  if (command == cmd::kClick) return Click(event.col, event.row);
  if (command == cmd::kCancel) return Cancel();
  return IsEnding(command) ? command : cmd::kNone;
}

// Esc closes the innermost pull-down; on the bar it ends the run.
int Menu::Cancel() {
  const int depth = static_cast<int>(open_.size()) - 1;
  // Only the bar is open.
  if (depth == 0) return cmd::kCancel;
  CloseTo(depth - 1);
  NotifyHelp();
  return cmd::kNone;
}

int Menu::Key(KeyCode key, int command) {
  if (command == cmd::kCancel) return Cancel();
  if (IsEnding(command)) return command;
  if (command == cmd::kNone) {
    // An Alt-letter always searches the bar, so it first closes every pull-down.
    if (const char alt = AltLetterOf(key); alt != 0) {
      CloseTo(0);
      NotifyHelp();
      return HotLetter(static_cast<uint8_t>(alt));
    }
    const uint8_t ch = KeyChar(key);
    // Plain printable characters above space search the active level.
    return ch > ' ' ? HotLetter(ch) : cmd::kNone;
  }
  const int depth = static_cast<int>(open_.size()) - 1;
  return depth == 0 ? BarCommand(command) : PullDownCommand(command, depth);
}

int Menu::BarCommand(int command) {
  switch (command) {
    case cmd::kLeft: BarStep(-1, false); break;
    case cmd::kRight: BarStep(1, false); break;
    case cmd::kHome: Edge(true); break;
    case cmd::kEnd: Edge(false); break;
    // Down opens the current bar item's pull-down. Up does nothing on the bar.
    case cmd::kDown: OpenSub(0); break;
    case cmd::kEnter: return Choose(bar_->current);
    default: break;
  }
  return cmd::kNone;
}

int Menu::PullDownCommand(int command, int depth) {
  Level& level = *open_.back()->level;
  const bool has_sub = !level.items.empty() &&
                       level.items[static_cast<size_t>(level.current)].sub != nullptr;
  switch (command) {
    case cmd::kUp: Step(-1); break;
    case cmd::kDown: Step(1); break;
    case cmd::kHome: Edge(true); break;
    case cmd::kEnd: Edge(false); break;
    case cmd::kEnter:
      if (level.items.empty()) break;
      return Choose(level.current);
    case cmd::kRight:
      // Right opens the current item's pull-down when it has one and is not protected. Otherwise
      // it moves to the next bar item and opens that item's pull-down.
      if (has_sub && !IsProtected(level.items[static_cast<size_t>(level.current)].key)) {
        OpenSub(depth);
      } else {
        BarStep(1, true);
      }
      break;
    case cmd::kLeft:
      // From a nested pull-down, Left returns one level up. From a first-level pull-down, it moves
      // to the previous bar item and opens its pull-down.
      if (depth >= 2) {
        Cancel();
      } else {
        BarStep(-1, true);
      }
      break;
    default: break;
  }
  return cmd::kNone;
}

}  // namespace vorn::kit
