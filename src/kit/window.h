// Framed windows on the virtual screen.
//
// Geometry: a window is placed by its TEXT AREA, given in 1-based inclusive
// screen coordinates (left, top, right, bottom). The frame, when there is
// one, lies one cell outside the text area on every side; the shadow, when
// asked for, darkens the two columns right of the frame and the row below
// it. Everything a window writes is addressed relative to the text area:
// (1, 1) is its top-left cell. Writes are clipped to the text area.
//
// Draw() saves what lies under the window (frame and shadow included) the
// first time it is shown; Hide() and the destructor put it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/colours.h"
#include "kit/display.h"
#include "kit/screen.h"

namespace vorn::kit {

// Initialisation status numbers of windows, menus and dialogs (0 = OK).
namespace kit_status {
constexpr int kOk = 0;
constexpr int kOutsideScreen = 8;      // the window (with frame/shadow) does not fit on the screen
constexpr int kBadGeometry = 9;        // right < left or bottom < top
constexpr int kControlOutside = 10;    // a dialog control does not fit in the dialog
constexpr int kBadItem = 11;           // a menu item or separator outside its box, bad hot letter
constexpr int kNoOpenSubMenu = 12;     // sub-menus begun and ended out of step
constexpr int kTooManyFields = 13;     // an entry screen was given more fields than it holds
}  // namespace kit_status

// The six characters of a frame, in the order the configuration names them.
struct FrameChars {
  uint8_t top_left = 218;
  uint8_t bottom_left = 192;
  uint8_t top_right = 191;
  uint8_t bottom_right = 217;
  uint8_t horizontal = 196;  // top and bottom edges
  uint8_t vertical = 179;    // the sides

  static FrameChars Single() { return {}; }
  static FrameChars Double() { return {201, 200, 187, 188, 205, 186}; }
  bool operator==(const FrameChars&) const = default;
};

// Draws a frame whose corners are at (left, top) and (right, bottom); the
// inside is left alone.
void DrawFrame(Screen& screen, int left, int top, int right, int bottom,
               const FrameChars& chars, uint8_t attr);

// Where a window's text area lies and how its frame is dressed. The options
// of the kit's screens that own a framed window (lists, dialogs, entry
// screens, memo editors, progress windows) start from it, each with its own
// place; FramedWindow turns them into the window's options.
struct WindowLook {
  int left = 1, top = 1, right = 80, bottom = 25;  // text area, screen coordinates
  ColourSet colours;
  FrameChars frame;
  std::string title;         // centred on the top edge, in the header role
  bool shadow = false;

  void Place(int text_left, int text_top, int text_right, int text_bottom) {
    left = text_left;
    top = text_top;
    right = text_right;
    bottom = text_bottom;
  }
};

struct WindowOptions : WindowLook {
  bool framed = true;
  // Text attribute for writes without a role; when not set, the text role.
  std::optional<uint8_t> text_attr;
};

// The options of a framed window that looks as `look` says.
WindowOptions FramedWindow(const WindowLook& look);

// A window draws on the display it is given, which must outlive it.
class Window {
 public:
  Window(Display& display, const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // 0 when the window fits on the current screen; a kit_status number else.
  // A window with a non-zero status draws nothing.
  int Status() const { return status_; }

  // Shows the window: saves what is under it (first time only), draws the
  // shadow, frame and title, and clears the text area.
  void Draw();
  // Redraws the frame and title only (e.g. after a control drew marks on it).
  void DrawFrameOnly();
  // Puts back what lay under the window.
  void Hide();
  bool Shown() const { return shown_; }

  // Text area in screen coordinates, and its size.
  int Left() const { return opt_.left; }
  int Top() const { return opt_.top; }
  int Right() const { return opt_.right; }
  int Bottom() const { return opt_.bottom; }
  int Width() const { return opt_.right - opt_.left + 1; }
  int Height() const { return opt_.bottom - opt_.top + 1; }
  // True when a screen position lies in the text area / on the frame.
  bool InTextArea(int col, int row) const;
  bool OnFrame(int col, int row) const;

  Display& display() const { return display_; }
  Screen& screen() const { return display_.screen(); }
  const ColourSet& colours() const { return opt_.colours; }
  const WindowOptions& options() const { return opt_; }
  void SetTitle(std::string_view title);

  // The attribute of a colour role for the current display (colour or mono).
  uint8_t Attr(int role_offset) const;
  uint8_t TextAttr() const;
  void SetTextAttr(uint8_t attr) { opt_.text_attr = attr; }

  // Clears the text area with blanks in the text attribute.
  void Clear();
  // Window-relative writes, clipped to the text area.
  void WriteText(int col, int row, std::string_view cp437);  // text attribute
  void WriteText(int col, int row, std::string_view cp437, uint8_t attr);
  void WriteRole(int col, int row, std::string_view cp437, int role_offset);
  void WriteAttr(int col, int row, int count, uint8_t attr);
  void Fill(int col, int row, int width, int height, uint8_t ch, uint8_t attr);
  // Places the screen cursor at a window-relative cell.
  void SetCursor(int col, int row);

 private:
  int Outer(int* left, int* top, int* right, int* bottom) const;
  void DrawShadow();
  void Clip(int col, int row, std::string_view* text, int* start) const;

  Display& display_;
  WindowOptions opt_;
  int status_ = kit_status::kOk;
  bool shown_ = false;
  SavedArea under_;
};

}  // namespace vorn::kit
