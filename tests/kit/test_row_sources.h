// Row sources for the list tests: a numbered source of any size that
// counts the rows it hands out, and a small source over a vector of
// numbers that a test can change between runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/row_source.h"

namespace vorn::kit::testing {

// Rows 0 .. count-1, keyed "row N"; `fetched` counts rows delivered.
class NumberedRows : public RowSource {
 public:
  explicit NumberedRows(int64_t count) : count_(count) {}

  RowStep First(Row& row) override { return Give(0, row); }
  RowStep Last(Row& row) override { return Give(count_ - 1, row); }
  RowStep Next(Row& row) override { return Give(row.number + 1, row); }
  RowStep Prev(Row& row) override { return Give(row.number - 1, row); }
  RowStep Seek(Row& row) override { return Give(std::max<int64_t>(row.number, 0), row); }
  int64_t Count() override { return count_; }
  bool HasPositions() const override { return true; }
  int32_t PositionOf(const Row& row, int32_t scale) override {
    return count_ <= 1 ? 0 : static_cast<int32_t>(row.number * scale / (count_ - 1));
  }
  RowStep RowAt(int32_t position, int32_t scale, Row& row) override {
    return Give(count_ <= 1 ? 0 : position * (count_ - 1) / scale, row);
  }
  int Error() const override { return fail_at_ >= 0 ? 77 : 0; }

  // Delivering this row fails with error 77.
  void FailAt(int64_t number) { fail_at_ = number; }
  int64_t fetched = 0;

 private:
  RowStep Give(int64_t number, Row& row) {
    if (number < 0 || number >= count_) return RowStep::kEnd;
    if (number == fail_at_) return RowStep::kError;
    ++fetched;
    row.number = number;
    row.key = "row " + std::to_string(number);
    return RowStep::kFound;
  }
  int64_t count_;
  int64_t fail_at_ = -1;
};

// Rows for the numbers in `values` (kept sorted), keyed by the number.
class ListedRows : public RowSource {
 public:
  std::vector<int64_t> values;

  RowStep First(Row& row) override { return At(0, row); }
  RowStep Last(Row& row) override { return At(static_cast<int64_t>(values.size()) - 1, row); }
  RowStep Next(Row& row) override { return At(Upper(row.number), row); }
  RowStep Prev(Row& row) override { return At(Lower(row.number) - 1, row); }
  RowStep Seek(Row& row) override { return At(Lower(row.number), row); }

 private:
  int64_t Lower(int64_t n) const {
    return std::lower_bound(values.begin(), values.end(), n) - values.begin();
  }
  int64_t Upper(int64_t n) const {
    return std::upper_bound(values.begin(), values.end(), n) - values.begin();
  }
  RowStep At(int64_t index, Row& row) {
    if (index < 0 || index >= static_cast<int64_t>(values.size())) return RowStep::kEnd;
    row.number = values[static_cast<size_t>(index)];
    row.key = std::to_string(row.number);
    return RowStep::kFound;
  }
};

}  // namespace vorn::kit::testing
