/*
 * Manages one rectangular window on the display's screen. The constructor records geometry and fit
 * problems in status_; Draw saves the covered area once and paints the shadow, frame and a cleared
 * text area; Hide puts the saved area back. All writes take coordinates relative to the text area,
 * which Clip, WriteAttr and Fill cut to that area before adding left-1 and top-1. Outer gives the
 * frame rectangle shared by the constructor, Draw, DrawShadow, DrawFrameOnly and OnFrame.
 */
#include "kit/window.h"

#include <algorithm>

#include "kit/display.h"

namespace vorn::kit {

void DrawFrame(Screen& screen, int left, int top, int right, int bottom,
               const FrameChars& chars, uint8_t attr) {
  // A frame needs at least two columns and two rows; a narrower rectangle draws nothing.
  if (right <= left || bottom <= top) return;
  for (int c = left + 1; c < right; ++c) {
    screen.Put(c, top, chars.horizontal, attr);
    screen.Put(c, bottom, chars.horizontal, attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    screen.Put(left, r, chars.vertical, attr);
    screen.Put(right, r, chars.vertical, attr);
  }
  screen.Put(left, top, chars.top_left, attr);
  screen.Put(right, top, chars.top_right, attr);
  screen.Put(left, bottom, chars.bottom_left, attr);
  screen.Put(right, bottom, chars.bottom_right, attr);
}

WindowOptions FramedWindow(const WindowLook& look) {
  WindowOptions options;
  // Only the WindowLook part is copied; framed and text_attr keep their defaults.
  static_cast<WindowLook&>(options) = look;
  return options;
}

Window::Window(Display& display, const WindowOptions& options)
    : display_(display), opt_(options) {
  if (opt_.right < opt_.left || opt_.bottom < opt_.top) {
    status_ = kit_status::kBadGeometry;
    return;
  }
  int left, top, right, bottom;
  // The fit check uses the frame rectangle, so a framed window whose text area starts at column 1
  // is outside the screen. The shadow is not checked here; Draw clips its saved area to the screen
  // instead.
  Outer(&left, &top, &right, &bottom);
  const Screen& screen = display_.screen();
  if (left < 1 || top < 1 || right > screen.Cols() || bottom > screen.Rows()) {
    status_ = kit_status::kOutsideScreen;
  }
}

Window::~Window() { Hide(); }

// The frame rectangle (the text area when there is no frame).
int Window::Outer(int* left, int* top, int* right, int* bottom) const {
  const int f = opt_.framed ? 1 : 0;
  *left = opt_.left - f;
  *top = opt_.top - f;
  *right = opt_.right + f;
  *bottom = opt_.bottom + f;
  return f;
}

bool Window::InTextArea(int col, int row) const {
  return col >= opt_.left && col <= opt_.right && row >= opt_.top && row <= opt_.bottom;
}

bool Window::OnFrame(int col, int row) const {
  if (!opt_.framed) return false;
  int left, top, right, bottom;
  Outer(&left, &top, &right, &bottom);
  const bool inside = col >= left && col <= right && row >= top && row <= bottom;
  // Cells of the frame rectangle outside the text area; for an unframed window no cell counts.
  return inside && !InTextArea(col, row);
}

void Window::SetTitle(std::string_view title) {
  opt_.title = std::string(title);
  if (shown_) DrawFrameOnly();
}

uint8_t Window::Attr(int role_offset) const {
  return opt_.colours.Attr(role_offset, display_.colour());
}

uint8_t Window::TextAttr() const {
  return opt_.text_attr ? *opt_.text_attr : Attr(role::kText);
}

void Window::Draw() {
  if (status_ != kit_status::kOk) return;
  Screen& screen = display_.screen();
  // Saving only on the first Draw keeps the original background when Draw repaints a window
  // already shown.
  if (!shown_) {
    int left, top, right, bottom;
    Outer(&left, &top, &right, &bottom);
    if (opt_.shadow) {
      right += 2;
      bottom += 1;
    }
    // The shadow's extra two columns and one row are saved too, clipped to the screen edge.
    under_ = screen.Save(left, top, std::min(right, screen.Cols()),
                         std::min(bottom, screen.Rows()));
  }
  shown_ = true;
  if (opt_.shadow) DrawShadow();
  DrawFrameOnly();
  Clear();
}

// The shadow darkens (attribute only) two columns right of the frame and
// the row below it, offset by one row and two columns.
void Window::DrawShadow() {
  Screen& screen = display_.screen();
  int left, top, right, bottom;
  Outer(&left, &top, &right, &bottom);
  const uint8_t attr = Attr(role::kShadow);
  // The shadow columns start one row below the frame top. The bottom shadow row starts two columns
  // in; e.g. frame columns 5 to 20 give columns 7 to 20 here, and the loop above covers 21 and 22.
  for (int r = top + 1; r <= bottom + 1; ++r) screen.WriteAttr(right + 1, r, 2, attr);
  screen.WriteAttr(left + 2, bottom + 1, right - left - 1, attr);
}

void Window::DrawFrameOnly() {
  if (!shown_ || !opt_.framed) return;
  Screen& screen = display_.screen();
  int left, top, right, bottom;
  Outer(&left, &top, &right, &bottom);
  DrawFrame(screen, left, top, right, bottom, opt_.frame, Attr(role::kFrame));
  if (opt_.title.empty()) return;
  const int room = right - left - 1;
  const std::string title = opt_.title.substr(0, static_cast<size_t>(std::max(room, 0)));
  // The title is centred between the corners, and an odd leftover cell goes to the right; e.g.
  // room 10 and a three-letter title start at left + 1 + 3.
  const int col = left + 1 + (room - static_cast<int>(title.size())) / 2;
  screen.WriteText(col, top, title, Attr(role::kHeader));
}

void Window::Hide() {
  if (!shown_) return;
  display_.screen().Restore(under_);
  shown_ = false;
}

void Window::Clear() {
  Fill(1, 1, Width(), Height(), ' ', TextAttr());
}

// Cuts `text` written at relative (col,row) to the part inside the text
// area; `start` receives the relative column of the first kept character.
void Window::Clip(int col, int row, std::string_view* text, int* start) const {
  // A row outside the area, or a start past the right edge, drops all the text.
  if (row < 1 || row > Height() || col > Width()) {
    *text = {};
    return;
  }
  if (col < 1) {
    // A start left of column 1 drops the characters that fall before it; e.g. col -2 skips 3.
    const size_t skip = static_cast<size_t>(1 - static_cast<int64_t>(col));
    *text = skip >= text->size() ? std::string_view{} : text->substr(skip);
    col = 1;
  }
  const size_t room = static_cast<size_t>(Width() - col + 1);
  // Text past the right edge is cut; e.g. width 10 and col 8 leave room for 3 characters.
  if (text->size() > room) *text = text->substr(0, room);
  *start = col;
}

void Window::WriteText(int col, int row, std::string_view cp437) {
  WriteText(col, row, cp437, TextAttr());
}

void Window::WriteText(int col, int row, std::string_view cp437, uint8_t attr) {
  int start = col;
  Clip(col, row, &cp437, &start);
  if (cp437.empty()) return;
  display_.screen().WriteText(opt_.left + start - 1, opt_.top + row - 1, cp437, attr);
}

void Window::WriteRole(int col, int row, std::string_view cp437, int role_offset) {
  WriteText(col, row, cp437, Attr(role_offset));
}

void Window::WriteAttr(int col, int row, int count, uint8_t attr) {
  if (row < 1 || row > Height() || count <= 0) return;
  const int first = std::max(col, 1);
  const int last = std::min(col + count - 1, Width());
  if (last < first) return;
  display_.screen().WriteAttr(opt_.left + first - 1, opt_.top + row - 1,
                                    last - first + 1, attr);
}

void Window::Fill(int col, int row, int width, int height, uint8_t ch, uint8_t attr) {
  const int left = std::max(col, 1);
  const int top = std::max(row, 1);
  // The rectangle is intersected with the text area; one lying wholly outside changes nothing.
  const int right = std::min(col + width - 1, Width());
  const int bottom = std::min(row + height - 1, Height());
  if (right < left || bottom < top) return;
  display_.screen().Fill(opt_.left + left - 1, opt_.top + top - 1,
                               opt_.left + right - 1, opt_.top + bottom - 1, ch, attr);
}

void Window::SetCursor(int col, int row) {
  // Unlike the writes, the cursor cell is translated without clipping.
  display_.screen().SetCursor(opt_.left + col - 1, opt_.top + row - 1);
}

}  // namespace vorn::kit
