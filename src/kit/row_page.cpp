#include "kit/row_page.h"

#include <algorithm>

namespace vorn::kit {

RowPage::RowPage(RowSource& source, int height) : source_(source), height_(std::max(height, 1)) {}

void RowPage::SetCursor(int index) {
  cursor_ = index;
  ClampCursor();
}

void RowPage::ClampCursor() {
  cursor_ = rows_.empty() ? 0 : std::clamp(cursor_, 0, static_cast<int>(rows_.size()) - 1);
}

void RowPage::Top() {
  Begin(Start::kFirst, {}, height_, Use::kTop);
  Continue();
}

void RowPage::Bottom() {
  Begin(Start::kLast, {}, height_, Use::kBottom);
  Continue();
}

void RowPage::Up() {
  if (cursor_ > 0) {
    --cursor_;
    return;
  }
  if (rows_.empty()) return;
  Begin(Start::kBefore, rows_.front().row, 1, Use::kScrollUp);
  Continue();
}

void RowPage::Down() {
  if (cursor_ + 1 < static_cast<int>(rows_.size())) {
    ++cursor_;
    return;
  }
  if (rows_.empty()) return;
  Begin(Start::kAfter, rows_.back().row, 1, Use::kScrollDown);
  Continue();
}

void RowPage::PageUp() {
  if (rows_.empty()) return;
  Begin(Start::kBefore, rows_.front().row, height_, Use::kPageUp);
  Continue();
}

void RowPage::PageDown() {
  if (rows_.empty()) return;
  Begin(Start::kAfter, rows_.back().row, height_, Use::kPageDown);
  Continue();
}

void RowPage::JumpTo(int32_t position, int32_t scale) {
  if (!source_.HasPositions()) return;
  Begin(Start::kPosition, {}, height_, Use::kTop);
  fetch_.position = position;
  fetch_.scale = scale;
  Continue();
}

void RowPage::Reload() {
  if (!loaded_ || rows_.empty()) {
    Top();
    return;
  }
  keep_ = Current();
  keep_index_ = cursor_;
  Begin(Start::kAtOrAfter, rows_.front().row, height_, Use::kReload);
  Continue();
}

void RowPage::Begin(Start start, const Row& from, int wanted, Use use) {
  fetch_ = Fetch{};
  fetch_.active = true;
  fetch_.start = start;
  fetch_.from = from;
  fetch_.wanted = wanted;
  fetch_.use = use;
}

// Asks the source for rows until the move is complete, failed, or the
// source is still searching (Work goes on later).
void RowPage::Continue() {
  while (fetch_.active) {
    if (Step() == RowStep::kSearching) return;
  }
}

RowStep RowPage::FirstStep(Row& row) {
  switch (fetch_.start) {
    case Start::kFirst: return source_.First(row);
    case Start::kLast: return source_.Last(row);
    case Start::kAfter: return source_.Next(row);
    case Start::kBefore: return source_.Prev(row);
    case Start::kAtOrAfter: return source_.Seek(row);
    case Start::kPosition: return source_.RowAt(fetch_.position, fetch_.scale, row);
  }
  return RowStep::kEnd;
}

RowStep RowPage::Step() {
  const bool forward = fetch_.start != Start::kLast && fetch_.start != Start::kBefore;
  Row row = fetch_.from;
  RowStep step;
  if (!fetch_.started) {
    step = FirstStep(row);
    fetch_.started = true;
  } else {
    step = forward ? source_.Next(row) : source_.Prev(row);
  }
  switch (step) {
    case RowStep::kFound:
      fetch_.from = row;
      fetch_.got.push_back({row, renderer_ ? renderer_(row) : row.key});
      if (static_cast<int>(fetch_.got.size()) >= fetch_.wanted) Finish();
      break;
    case RowStep::kSearching:
      fetch_.from = row;
      break;
    case RowStep::kEnd:
      fetch_.ended = true;
      Finish();
      break;
    case RowStep::kError:
      error_ = source_.Error();
      fetch_.active = false;
      break;
  }
  return step;
}

// Puts the rows of a completed move into the page, and notes whether its
// first and last rows are the ends of the list: a move that ran out of rows
// reached an end; a move that pushed rows off the page left that end.
void RowPage::Finish() {
  fetch_.active = false;
  std::vector<PageRow> got = std::move(fetch_.got);
  const bool ended = fetch_.ended;
  const size_t height = static_cast<size_t>(height_);
  size_t dropped = 0;
  switch (fetch_.use) {
    case Use::kTop:
      rows_ = std::move(got);
      cursor_ = 0;
      loaded_ = true;
      at_start_ = fetch_.start == Start::kFirst;
      at_end_ = ended;
      break;
    case Use::kBottom:
      rows_.assign(got.rbegin(), got.rend());
      cursor_ = static_cast<int>(rows_.size()) - 1;
      loaded_ = true;
      at_start_ = ended;
      at_end_ = true;
      break;
    case Use::kScrollDown:
    case Use::kPageDown:
      if (got.empty() || fetch_.use == Use::kScrollDown) cursor_ = static_cast<int>(rows_.size()) - 1;
      rows_.insert(rows_.end(), got.begin(), got.end());
      if (rows_.size() > height) {
        dropped = rows_.size() - height;
        rows_.erase(rows_.begin(), rows_.begin() + static_cast<long>(dropped));
      }
      if (fetch_.use == Use::kScrollDown) cursor_ = static_cast<int>(rows_.size()) - 1;
      if (dropped > 0) at_start_ = false;
      at_end_ = ended;
      break;
    case Use::kScrollUp:
    case Use::kPageUp:
      if (got.empty() || fetch_.use == Use::kScrollUp) cursor_ = 0;
      rows_.insert(rows_.begin(), got.rbegin(), got.rend());
      if (rows_.size() > height) {
        dropped = rows_.size() - height;
        rows_.resize(height);
      }
      if (dropped > 0) at_end_ = false;
      at_start_ = ended;
      break;
    case Use::kReload:
      FinishReload(got, ended);
      break;
    case Use::kFillAbove:
      rows_.insert(rows_.begin(), got.rbegin(), got.rend());
      cursor_ += static_cast<int>(got.size());
      KeepCurrent();
      at_start_ = ended;
      break;
  }
  ClampCursor();
}

// The page read again from its old first row: when rows at the end went,
// the page is filled up from above; when none is left at or after it, the
// page shows the last rows.
void RowPage::FinishReload(std::vector<PageRow>& got, bool ended) {
  if (got.empty()) {
    Begin(Start::kLast, {}, height_, Use::kBottom);
    return;
  }
  at_end_ = ended;  // the start stays where it was: rows before the page stay before it
  rows_ = std::move(got);
  cursor_ = keep_index_;
  KeepCurrent();
  if (rows_.size() < static_cast<size_t>(height_)) {
    Begin(Start::kBefore, rows_.front().row, height_ - static_cast<int>(rows_.size()),
          Use::kFillAbove);
  }
}

void RowPage::KeepCurrent() {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].row == keep_) cursor_ = static_cast<int>(i);
  }
}

}  // namespace vorn::kit
