// The page of a scrolling list: the rows on the screen (never more) with
// their rendered lines and the current row, and the moves that read new
// rows from the row source. Each move asks the source only for the rows
// the new page needs: one row to scroll by one, a page of rows for PgUp,
// PgDn, Home and End.
//
// A move whose source is still searching (kSearching) stays pending: the
// page keeps showing the old rows, Busy() is true, and Work() goes on with
// the search a bounded step at a time until the move completes. A move
// asked for while another is pending replaces it.
//
// Every row is rendered right after the source delivered it, so a
// renderer may use what the source (or its filter) left behind for that
// row, such as the record read last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/row_source.h"

namespace vorn::kit {

struct PageRow {
  Row row;
  std::string text;
};

class RowPage {
 public:
  using Renderer = std::function<std::string(const Row&)>;

  RowPage(RowSource& source, int height);

  // Turns a row into its line (default: the row's key).
  void SetRenderer(Renderer renderer) { renderer_ = std::move(renderer); }
  int Height() const { return height_; }
  const std::vector<PageRow>& Rows() const { return rows_; }
  int Cursor() const { return cursor_; }
  bool HasCurrent() const { return !rows_.empty(); }
  const Row& Current() const { return rows_[static_cast<size_t>(cursor_)].row; }
  // Puts the current row on a row of the page (clamped).
  void SetCursor(int index);
  // True once the page was first filled (it may hold no rows).
  bool Loaded() const { return loaded_; }
  // Whether the page's first row is the first row of the list, and its
  // last row the list's last, as far as the moves so far have shown.
  bool AtListStart() const { return at_start_; }
  bool AtListEnd() const { return at_end_; }

  void Top();       // the first rows, current on the first
  void Bottom();    // the last rows, current on the last
  void Up();        // the row above (scrolling when at the top)
  void Down();
  void PageUp();    // a page up; the current row keeps its place on the screen
  void PageDown();
  // The first row at or after about position/scale at the top.
  void JumpTo(int32_t position, int32_t scale);
  // Reads the page again from its first row (after rows changed), keeping
  // the current row when it is still there.
  void Reload();

  bool Busy() const { return fetch_.active; }
  void Work() { Continue(); }
  // Drops a pending move; the page stays as it is.
  void Cancel() { fetch_.active = false; }

  // The source's error code after it failed (the move is dropped).
  int Error() const { return error_; }
  void ClearError() { error_ = 0; }

 private:
  enum class Start { kFirst, kLast, kAfter, kBefore, kAtOrAfter, kPosition };
  enum class Use { kTop, kBottom, kScrollDown, kScrollUp, kPageDown, kPageUp, kReload, kFillAbove };
  struct Fetch {
    bool active = false;
    Start start = Start::kFirst;
    bool started = false;
    Row from;
    int32_t position = 0, scale = 0;
    int wanted = 0;
    bool ended = false;  // the source had no more rows in the move's direction
    Use use = Use::kTop;
    std::vector<PageRow> got;
  };

  void Begin(Start start, const Row& from, int wanted, Use use);
  void Continue();
  RowStep Step();
  RowStep FirstStep(Row& row);
  void Finish();
  void FinishReload(std::vector<PageRow>& got, bool ended);
  void KeepCurrent();
  void ClampCursor();

  RowSource& source_;
  int height_;
  Renderer renderer_;
  std::vector<PageRow> rows_;
  int cursor_ = 0;
  bool loaded_ = false;
  bool at_start_ = false, at_end_ = false;
  Fetch fetch_;
  Row keep_;  // the row to stay on while reloading
  int keep_index_ = 0;
  int error_ = 0;
};

}  // namespace vorn::kit
