// A scrolling list over a row source, run in the modal loop: one row per
// screen row inside a framed window, the current row in the selection-bar
// colour, and only the rows on the screen read from the source (RowPage).
//
// Keys (ListCommands, to which callers add their own): Up/Down move the
// current row, PgUp/PgDn by a page, Home/End to the first/last row;
// Left/Right scroll sideways by a column and Ctrl-Left/Ctrl-Right by
// several, over the first `line_width` characters of each row line. Enter
// ends the run with cmd::kAccept, Esc with cmd::kCancel; keys the caller
// added end it with their command. While the source is still searching,
// moves wait for it but ending keys (Esc) end the run at once.
//
// Mouse (when the caller enables it in commands()): a click on a row makes
// it current, a click on the current row accepts it; clicks on the scroll
// bars' arrows and tracks scroll; any other click ends the run with
// cmd::kMouseClick, and ClickedCloseMark() tells whether it was on the
// close mark ("[" 254 "]" at the left of the top frame edge).
//
// Layout: the window's text area holds `heading_rows` rows at the top
// (for a heading the repaint hook draws, see DrawHeading) and the list
// rows below them. The vertical scroll bar lies on the right frame edge
// beside the list rows, the horizontal one on the bottom edge, both in the
// slider colour.
//
// A source failure ends the run with cmd::kKitEnded; Error() then gives
// the source's code.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kit/colours.h"
#include "kit/command_processor.h"
#include "kit/display.h"
#include "kit/modal_loop.h"
#include "kit/row_page.h"
#include "kit/row_source.h"
#include "kit/scroll_bar.h"
#include "kit/window.h"

namespace vorn::kit {

struct ScrollingListOptions : WindowLook {
  ScrollingListOptions() {
    Place(2, 3, 79, 23);
    frame = FrameChars::Double();
  }
  int heading_rows = 0;    // rows above the list rows, inside the frame
  int line_width = 192;    // how far sideways scrolling reaches into a line
  bool close_mark = true;
  bool vertical_bar = true;
  bool horizontal_bar = true;
};

class ScrollingList : public ModalComponent {
 public:
  using Renderer = RowPage::Renderer;
  using RepaintHook = std::function<void(ScrollingList& list)>;

  // The list draws on `display` and reads `source`; both must outlive it.
  ScrollingList(Display& display, RowSource& source, const ScrollingListOptions& options);

  // 0 when the window fits on the screen; a kit_status number otherwise.
  int Status() const { return window_.Status(); }
  // Turns a row into its line (default: the row's key).
  void SetRenderer(Renderer renderer) { page_.SetRenderer(std::move(renderer)); }
  // Called whenever the list has been painted (to draw a heading).
  void SetRepaintHook(RepaintHook hook) { repaint_hook_ = std::move(hook); }
  CommandProcessor& commands() { return commands_; }

  // Shows the list (reading its first page on the first run, or again
  // after Reload) and runs it until an ending command, which it returns.
  // The list stays on the screen; Hide() or the destructor take it off.
  int Run(const HotKeys& hot_keys = {});
  void Hide() { window_.Hide(); }
  // The page is read again from the source on the next run.
  void Reload() { reload_ = true; }

  bool HasCurrent() const { return page_.HasCurrent(); }
  const Row& Current() const { return page_.Current(); }
  const RowPage& page() const { return page_; }
  int ListRows() const { return page_.Height(); }
  // The sideways scroll: the first character of each line shown is at
  // index Offset().
  int Offset() const { return offset_; }
  bool ClickedCloseMark() const { return clicked_close_mark_; }
  int Error() const { return page_.Error(); }
  void ClearError() { page_.ClearError(); }

  Window& window() { return window_; }
  // Writes a heading line on heading row `row` (1-based), from the
  // character at the sideways offset, cut or padded to the width.
  void DrawHeading(std::string_view line, int role_offset = role::kHighlight, int row = 1);

  // --- ModalComponent ---
  const CommandProcessor& Commands() const override { return commands_; }
  void Paint() override;
  int Handle(const Event& event, int command) override;
  bool Busy() const override { return page_.Busy(); }
  int Work() override;

 private:
  int FirstListRow() const { return window_.Top() + opt_.heading_rows; }
  int MaxOffset() const;
  void Move(int command);
  void Sideways(int columns);
  int Click(int col, int row);
  bool OnCloseMark(int col, int row) const;
  void PaintRows();
  void PaintBars();
  int32_t CurrentPosition();

  Display& display_;
  RowSource& source_;
  ScrollingListOptions opt_;
  Window window_;
  RowPage page_;
  CommandProcessor commands_;
  RepaintHook repaint_hook_;
  ScrollBar vertical_bar_;
  ScrollBar horizontal_bar_;
  bool horizontal_shown_ = false;
  bool reload_ = false;
  int offset_ = 0;
  bool clicked_close_mark_ = false;
  Row position_row_;
  int32_t position_ = -1;
  bool position_known_ = false;
};

}  // namespace vorn::kit
