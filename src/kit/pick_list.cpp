/*
 * Implements PickList as a dialog control. Every move goes through SetCurrent, which clamps the
 * highlight and then calls Scroll, keeping the highlight inside the visible window. Draw renders
 * the visible rows and rebuilds the scroll bar in screen coordinates, which HandleClick then
 * hit-tests.
 */
#include "kit/pick_list.h"

#include <algorithm>
#include <utility>

#include "base/text.h"
#include "kit/dialog.h"

namespace vorn::kit {
namespace {

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The first letter or digit of an item (upper case), 0 when it has none.
char FirstLetter(const std::string& item) {
  for (const char c : item) {
    if (IsAlnum(c)) return base::AsciiUpper(c);
  }
  return 0;
}

}  // namespace

PickList::PickList(const PickListOptions& options)
    : opt_(options), bar_(true, 0, 0, 0) {
  // Width and height are at least 1, so Scroll and Draw always work on a window of one row or
  // more.
  opt_.width = std::max(opt_.width, 1);
  opt_.height = std::max(opt_.height, 1);
  hot_ = CaptionHot(opt_.label);
  SetHelpIndex(opt_.help_index);
  // The options' items are moved into items_, so opt_.items is empty from here on.
  SetItems(std::move(opt_.items), opt_.current);
}

std::string PickList::CurrentItem() const {
  return items_.empty() ? std::string() : items_[static_cast<size_t>(current_)];
}

void PickList::SetCurrent(int index) {
  // In an empty list LastIndex is 0, so the highlight is 0.
  current_ = std::clamp(index, 0, LastIndex());
  Scroll();
}

void PickList::SetItems(std::vector<std::string> items, int current) {
  items_ = std::move(items);
  top_ = 0;
  SetCurrent(current);
}

void PickList::Scroll() {
  if (current_ < top_) top_ = current_;
  // With height 8, moving the highlight to 10 while top is 0 sets top to 3; the clamp keeps a
  // short list, such as 5 items in 8 rows, at top 0.
  if (current_ >= top_ + opt_.height) top_ = current_ - opt_.height + 1;
  top_ = std::clamp(top_, 0, std::max(Count() - opt_.height, 0));
}

int PickList::FindByLetter(char letter, int from) const {
  const char wanted = base::AsciiUpper(letter);
  // The search starts after `from` and checks `from` last: with 5 items and from 3 it tries 4, 0,
  // 1, 2, 3. An empty list skips the loop, so the modulo never divides by zero.
  for (int step = 1; step <= Count(); ++step) {
    const int index = (from + step) % Count();
    if (FirstLetter(items_[static_cast<size_t>(index)]) == wanted) return index;
  }
  return -1;
}

Rect PickList::Bounds() const {
  const int right = opt_.col + opt_.width - 1 + (opt_.scroll_bar ? 1 : 0);
  const Rect r{opt_.col, opt_.row, right, opt_.row + opt_.height - 1};
  return WithCaption(r, opt_.label, opt_.label_col, opt_.label_row);
}

void PickList::Draw(Dialog& dialog, bool focused) {
  Window& window = dialog.window();
  if (!opt_.label.empty()) {
    const uint8_t attr = dialog.Attr(focused ? role::kSelectedPrompt : role::kPrompt);
    WriteCaption(window, opt_.label_col, opt_.label_row, opt_.label, attr,
                 dialog.ControlAttr(dialog_role::kTitleHighlight));
  }
  // Rows past the last item are drawn as blanks, clearing what a longer list left there.
  for (int i = 0; i < opt_.height; ++i) {
    const int index = top_ + i;
    std::string text;
    if (index < Count()) text = items_[static_cast<size_t>(index)].substr(0, opt_.width);
    text.resize(static_cast<size_t>(opt_.width), ' ');
    int role = role::kField;
    if (index == current_ && index < Count()) role = focused ? role::kSelectedField : role::kHighlight;
    window.WriteText(opt_.col, opt_.row + i, text, dialog.Attr(role));
  }
  if (!opt_.scroll_bar) return;
  // -1 marks an empty list; max(Count() - 1, 1) keeps the bar's range at least 1.
  const int32_t position = Count() > 1 ? current_ : (Count() == 1 ? 0 : -1);
  bar_ = ScrollBar(true, window.Left() + opt_.col + opt_.width - 1, window.Top() + opt_.row - 1,
                   opt_.height);
  bar_.Draw(window.screen(), position, std::max(Count() - 1, 1), dialog.Attr(role::kSlider));
}

ControlResult PickList::HandleCommand(Dialog&, int command) {
  switch (command) {
    case cmd::kUp: SetCurrent(current_ - 1); break;
    case cmd::kDown: SetCurrent(current_ + 1); break;
    case cmd::kPgUp: SetCurrent(current_ - opt_.height); break;
    case cmd::kPgDn: SetCurrent(current_ + opt_.height); break;
    case cmd::kHome: SetCurrent(0); break;
    case cmd::kEnd: SetCurrent(LastIndex()); break;
    case cmd::kEnter:
      if (opt_.enter_command == 0 || items_.empty()) return ControlResult::Ignored();
      return ControlResult::Raise(opt_.enter_command);
    default: return ControlResult::Ignored();
  }
  return ControlResult::Taken();
}

ControlResult PickList::HandleChar(Dialog&, uint8_t ch) {
  if (!IsAlnum(static_cast<char>(ch))) return ControlResult::Ignored();
  const int found = FindByLetter(static_cast<char>(ch), current_);
  if (found >= 0) SetCurrent(found);
  // A letter with no match is still taken, so it goes no further.
  return ControlResult::Taken();
}

ControlResult PickList::HandleClick(Dialog& dialog, int col, int row) {
  const Window& window = dialog.window();
  // The click is turned into screen coordinates, as the bar was built; a click on the thumb is
  // taken without moving.
  switch (bar_.HitTest(window.Left() + col - 1, window.Top() + row - 1)) {
    case ScrollHit::kBack: return HandleCommand(dialog, cmd::kUp);
    case ScrollHit::kForward: return HandleCommand(dialog, cmd::kDown);
    case ScrollHit::kPageBack: return HandleCommand(dialog, cmd::kPgUp);
    case ScrollHit::kPageForward: return HandleCommand(dialog, cmd::kPgDn);
    case ScrollHit::kThumb: return ControlResult::Taken();
    case ScrollHit::kNone: break;
  }
  const int index = top_ + row - opt_.row;
  const bool on_item = col >= opt_.col && col < opt_.col + opt_.width && row >= opt_.row &&
                       row < opt_.row + opt_.height && index < Count();
  // Clicks inside the control but off any item, such as blank rows or the label, are taken without
  // change.
  if (!on_item) return ControlResult::Taken();
  // A click on the already highlighted item acts like Enter.
  if (index == current_ && opt_.enter_command != 0) return ControlResult::Raise(opt_.enter_command);
  SetCurrent(index);
  return ControlResult::Taken();
}

}  // namespace vorn::kit
