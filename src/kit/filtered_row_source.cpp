/*
 * Wraps another RowSource and steps past the rows a filter rejects. Every movement call asks the
 * inner source for its step and hands it to Pass, which keeps going in the same direction. Seek
 * and RowAt continue forward. Positions and errors come straight from the inner source.
 */
#include "kit/filtered_row_source.h"

#include <algorithm>
#include <utility>

namespace vorn::kit {

FilteredRowSource::FilteredRowSource(RowSource& rows, Filter accept, int budget)
    : rows_(rows), accept_(std::move(accept)), budget_(std::max(budget, 1)) {}

RowStep FilteredRowSource::Pass(RowStep step, Row& row, bool forward) {
  // looked counts the rows tested, including the first one. With a budget of 200, the 200th
  // rejection returns kSearching with row left on that rejected row. Any step other than kFound
  // from the inner source is returned as it is.
  for (int looked = 1; step == RowStep::kFound; ++looked) {
    if (accept_(row)) return RowStep::kFound;
    if (looked >= budget_) return RowStep::kSearching;
    step = forward ? rows_.Next(row) : rows_.Prev(row);
  }
  return step;
}

RowStep FilteredRowSource::First(Row& row) { return Pass(rows_.First(row), row, true); }

RowStep FilteredRowSource::Last(Row& row) { return Pass(rows_.Last(row), row, false); }

RowStep FilteredRowSource::Next(Row& row) { return Pass(rows_.Next(row), row, true); }

RowStep FilteredRowSource::Prev(Row& row) { return Pass(rows_.Prev(row), row, false); }

RowStep FilteredRowSource::Seek(Row& row) { return Pass(rows_.Seek(row), row, true); }

RowStep FilteredRowSource::RowAt(int32_t position, int32_t scale, Row& row) {
  return Pass(rows_.RowAt(position, scale, row), row, true);
}

}  // namespace vorn::kit
