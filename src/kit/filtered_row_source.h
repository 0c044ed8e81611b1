// A row source that shows only the rows of another source that a filter
// accepts. Each call looks at no more than `budget` rows of the other
// source; when none of them passes it answers kSearching, so a list over a
// filter that accepts few rows keeps answering the keyboard. The filter is
// called once for each row looked at, and a row it accepted is the last
// one it saw when the call returns it (a filter may leave the row's record
// in a buffer for the list's renderer).
#pragma once

#include <functional>

#include "kit/row_source.h"

namespace vorn::kit {

class FilteredRowSource : public RowSource {
 public:
  using Filter = std::function<bool(const Row&)>;

  FilteredRowSource(RowSource& rows, Filter accept, int budget = 200);

  RowStep First(Row& row) override;
  RowStep Last(Row& row) override;
  RowStep Next(Row& row) override;
  RowStep Prev(Row& row) override;
  RowStep Seek(Row& row) override;
  bool HasPositions() const override { return rows_.HasPositions(); }
  int32_t PositionOf(const Row& row, int32_t scale) override {
    return rows_.PositionOf(row, scale);
  }
  RowStep RowAt(int32_t position, int32_t scale, Row& row) override;
  int Error() const override { return rows_.Error(); }

 private:
  // Goes on from a row the other source just answered with `step`, in
  // the direction `forward`, until a row passes or the budget is spent.
  RowStep Pass(RowStep step, Row& row, bool forward);

  RowSource& rows_;
  Filter accept_;
  int budget_;
};

}  // namespace vorn::kit
