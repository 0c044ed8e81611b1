/*
 * Runs a framed list of rows in the modal loop. RowPage holds only the rows on screen, read from
 * the RowSource, and key and mouse commands become page moves or sideways scrolls, followed by
 * repainting the rows and bars. Run loads or reloads the page and calls RunModal, which drives
 * Handle, Work and Paint. A page error at any of these steps ends the run with cmd::kKitEnded.
 */
#include "kit/scrolling_list.h"

#include <algorithm>

#include "kit/scroll_bar.h"

namespace vorn::kit {
namespace {

constexpr int kSidewaysStep = 8;  // columns of Ctrl-Left / Ctrl-Right
constexpr int32_t kPositionScale = 1000;
constexpr uint8_t kCloseMarkChar = 254;

// Rows left for the list after the heading rows, at least 1; e.g. top 3 and bottom 23 with 2
// heading rows give 21 - 2 = 19.
int ListHeight(const ScrollingListOptions& o) {
  return std::max(o.bottom - o.top + 1 - std::max(o.heading_rows, 0), 1);
}

}  // namespace

// Both bars lie on the frame: the vertical one a column right of the text area beside the list
// rows, the horizontal one on the row below the text area, spanning its width.
ScrollingList::ScrollingList(Display& display, RowSource& source,
                             const ScrollingListOptions& options)
    : display_(display), source_(source), opt_(options), window_(display, FramedWindow(options)),
      page_(source, ListHeight(options)), commands_(ListCommands()),
      vertical_bar_(true, options.right + 1, options.top + std::max(options.heading_rows, 0),
                    ListHeight(options)),
      horizontal_bar_(false, options.left, options.bottom + 1, options.right - options.left + 1) {
  opt_.heading_rows = std::max(opt_.heading_rows, 0);
}

int ScrollingList::Run(const HotKeys& hot_keys) {
  if (Status() != kit_status::kOk) return cmd::kKitEnded;
  if (!window_.Shown()) window_.Draw();
  // Cleared on each run so that ClickedCloseMark reports only on the click that ended this run.
  clicked_close_mark_ = false;
  if (!page_.Loaded()) {
    page_.Top();
  } else if (reload_) {
    page_.Reload();
  }
  reload_ = false;
  // A failed first load or reload skips the modal loop altogether.
  int result = page_.Error() != 0 ? cmd::kKitEnded : RunModal(display_, *this, hot_keys);
  // Any pending search is cancelled and the list repainted, so it stays on screen in its final
  // state after Run returns.
  page_.Cancel();
  Paint();
  return result;
}

int ScrollingList::Work() {
  page_.Work();
  return page_.Error() != 0 ? cmd::kKitEnded : cmd::kNone;
}

int ScrollingList::Handle(const Event& event, int command) {
  if (event.kind == Event::Kind::kMouse && command == cmd::kClick) {
    command = Click(event.col, event.row);
    // A click the list used up ends nothing; any other result goes on through the checks below
    // like a key command.
    if (command == cmd::kNone) return page_.Error() != 0 ? cmd::kKitEnded : cmd::kNone;
  }
  if (IsKitCommand(command)) {
    Move(command);
    return page_.Error() != 0 ? cmd::kKitEnded : cmd::kNone;
  }
  if (command == cmd::kNone) return cmd::kNone;
  // Any command that leaves the list cancels the source's search before the run ends.
  page_.Cancel();
  return command;
}

void ScrollingList::Move(int command) {
  switch (command) {
    case cmd::kLeft: Sideways(-1); return;
    case cmd::kRight: Sideways(1); return;
    case cmd::kWordLeft: Sideways(-kSidewaysStep); return;
    case cmd::kWordRight: Sideways(kSidewaysStep); return;
    default: break;
  }
  // The sideways moves above only change offset_, so they go ahead even while the page is busy.
  if (page_.Busy()) return;  // vertical moves wait for the search
  switch (command) {
    case cmd::kUp: page_.Up(); break;
    case cmd::kDown: page_.Down(); break;
    case cmd::kPgUp: page_.PageUp(); break;
    case cmd::kPgDn: page_.PageDown(); break;
    case cmd::kHome: page_.Top(); break;
    case cmd::kEnd: page_.Bottom(); break;
    default: break;
  }
}

int ScrollingList::MaxOffset() const { return std::max(opt_.line_width - window_.Width(), 0); }

// The clamp keeps offset_ in [0, MaxOffset]; e.g. line_width 192 and the default width 78 allow at
// most 114.
void ScrollingList::Sideways(int columns) { offset_ = std::clamp(offset_ + columns, 0, MaxOffset()); }

bool ScrollingList::OnCloseMark(int col, int row) const {
  return opt_.close_mark && row == window_.Top() - 1 && col >= window_.Left() &&
         col <= window_.Left() + 2;
}

// What a left click does; cmd::kNone when the list took it.
int ScrollingList::Click(int col, int row) {
  clicked_close_mark_ = OnCloseMark(col, row);
  if (clicked_close_mark_) return cmd::kMouseClick;
  if (opt_.vertical_bar) {
    switch (vertical_bar_.HitTest(col, row)) {
      case ScrollHit::kBack: Move(cmd::kUp); return cmd::kNone;
      case ScrollHit::kForward: Move(cmd::kDown); return cmd::kNone;
      case ScrollHit::kPageBack: Move(cmd::kPgUp); return cmd::kNone;
      case ScrollHit::kPageForward: Move(cmd::kPgDn); return cmd::kNone;
      case ScrollHit::kThumb: return cmd::kNone;
      case ScrollHit::kNone: break;
    }
  }
  if (horizontal_shown_) {
    switch (horizontal_bar_.HitTest(col, row)) {
      case ScrollHit::kBack: Sideways(-1); return cmd::kNone;
      case ScrollHit::kForward: Sideways(1); return cmd::kNone;
      case ScrollHit::kPageBack: Sideways(-window_.Width()); return cmd::kNone;
      case ScrollHit::kPageForward: Sideways(window_.Width()); return cmd::kNone;
      case ScrollHit::kThumb: return cmd::kNone;
      case ScrollHit::kNone: break;
    }
  }
  // Only screen rows below the headings that hold loaded rows count. A click in the text area
  // below the last loaded row is swallowed, while one on a heading or outside the text area ends
  // the run with kMouseClick.
  const int index = row - FirstListRow();
  const bool on_rows = col >= window_.Left() && col <= window_.Right() && index >= 0 &&
                       index < static_cast<int>(page_.Rows().size());
  if (!on_rows) return row >= FirstListRow() && window_.InTextArea(col, row) ? cmd::kNone
                                                                             : cmd::kMouseClick;
  // Row clicks are ignored while the page is still searching, like vertical moves.
  if (page_.Busy()) return cmd::kNone;
  if (index == page_.Cursor()) return cmd::kAccept;
  page_.SetCursor(index);
  return cmd::kNone;
}

// The current row's place for the scroll bar. At an end of the list the
// thumb sits at that end, and a list that fits on the page places it by
// row; elsewhere the source estimates the place (asked only when the
// current row changed). A filtered source estimates from all its rows, the
// ones it passes over too, so only the page knows where the ends are.
int32_t ScrollingList::CurrentPosition() {
  if (!page_.HasCurrent() || !source_.HasPositions()) return -1;
  const int last = static_cast<int>(page_.Rows().size()) - 1;
  if (page_.AtListStart() && page_.AtListEnd()) {
    // A list that fits on one page places the thumb by cursor; e.g. 5 rows with the cursor on row
    // 2 give 2*1000/4 = 500.
    return last == 0 ? 0 : page_.Cursor() * kPositionScale / last;
  }
  if (page_.AtListStart() && page_.Cursor() == 0) return 0;
  if (page_.AtListEnd() && page_.Cursor() == last) return kPositionScale;
  // The cached position is reused while the current row is unchanged, so the source is asked only
  // once per row.
  if (!position_known_ || !(position_row_ == page_.Current())) {
    position_row_ = page_.Current();
    position_ = source_.PositionOf(position_row_, kPositionScale);
    position_known_ = true;
  }
  return position_;
}

void ScrollingList::Paint() {
  if (!window_.Shown()) return;
  // The frame is redrawn first because the close mark and the scroll bars are written over frame
  // cells.
  window_.DrawFrameOnly();
  if (opt_.close_mark) {
    const uint8_t attr = window_.Attr(role::kFrame);
    Screen& screen = window_.screen();
    const int row = window_.Top() - 1;
    screen.Put(window_.Left(), row, '[', attr);
    screen.Put(window_.Left() + 1, row, kCloseMarkChar, attr);
    screen.Put(window_.Left() + 2, row, ']', attr);
  }
  PaintRows();
  PaintBars();
  // The hook runs last so that a heading it draws is not overwritten.
  if (repaint_hook_) repaint_hook_(*this);
}

void ScrollingList::PaintRows() {
  const int width = window_.Width();
  const auto& rows = page_.Rows();
  for (int i = 0; i < ListRows(); ++i) {
    std::string shown;
    if (i < static_cast<int>(rows.size())) {
      const std::string& text = rows[static_cast<size_t>(i)].text;
      // Text beyond line_width is never shown; an offset past that end leaves a blank line.
      const size_t end = std::min(text.size(), static_cast<size_t>(opt_.line_width));
      if (static_cast<size_t>(offset_) < end) shown = text.substr(offset_, end - offset_);
    }
    // Padding with spaces to the full width erases what was left from a longer previous line.
    shown.resize(static_cast<size_t>(width), ' ');
    const bool current = page_.HasCurrent() && i == page_.Cursor();
    window_.WriteText(1, opt_.heading_rows + 1 + i, shown,
                      window_.Attr(current ? role::kSelectionBar : role::kText));
  }
}

void ScrollingList::PaintBars() {
  const uint8_t attr = window_.Attr(role::kSlider);
  if (opt_.vertical_bar) {
    vertical_bar_.Draw(window_.screen(), CurrentPosition(), kPositionScale, attr);
  }
  // The horizontal bar shows only when lines reach past the window; horizontal_shown_ also decides
  // whether Click looks at it.
  horizontal_shown_ = opt_.horizontal_bar && MaxOffset() > 0;
  if (horizontal_shown_) horizontal_bar_.Draw(window_.screen(), offset_, MaxOffset(), attr);
}

void ScrollingList::DrawHeading(std::string_view line, int role_offset, int row) {
  std::string shown;
  if (static_cast<size_t>(offset_) < line.size()) shown = std::string(line.substr(offset_));
  shown.resize(static_cast<size_t>(window_.Width()), ' ');
  window_.WriteText(1, row, shown, window_.Attr(role_offset));
}

}  // namespace vorn::kit
