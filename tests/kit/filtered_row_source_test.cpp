#include "kit/filtered_row_source.h"

#include <gtest/gtest.h>

#include "test_row_sources.h"

namespace vorn::kit {
namespace {

using testing::NumberedRows;

// Repeats a move while the source is searching, the way a list does
// (going on with Next after a forward search, Prev after a backward one).
RowStep Complete(FilteredRowSource& source, RowStep step, Row& row, bool forward, int* rounds) {
  for (*rounds = 1; step == RowStep::kSearching; ++*rounds) {
    step = forward ? source.Next(row) : source.Prev(row);
  }
  return step;
}

TEST(FilteredRowSource, MovesFindTheAcceptedRowsWithinTheBudget) {
  NumberedRows rows(1000);
  FilteredRowSource sevens(rows, [](const Row& r) { return r.number % 7 == 0; }, 3);
  struct Case {
    const char* name;
    int64_t from;     // the row the move starts from (-1: none)
    int move;         // 0 First, 1 Last, 2 Next, 3 Prev, 4 Seek
    int64_t found;    // -1: kEnd
    int rounds;       // calls it took
  } cases[] = {
      {"first", -1, 0, 0, 1},         {"last", -1, 1, 994, 2},
      {"next", 0, 2, 7, 3},           {"prev", 994, 3, 987, 3},
      {"seek", 8, 4, 14, 3},          {"nothing after", 994, 2, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row row;
    row.number = c.from;
    RowStep step = RowStep::kEnd;
    switch (c.move) {
      case 0: step = sevens.First(row); break;
      case 1: step = sevens.Last(row); break;
      case 2: step = sevens.Next(row); break;
      case 3: step = sevens.Prev(row); break;
      default: step = sevens.Seek(row); break;
    }
    int rounds = 0;
    const bool forward = c.move != 1 && c.move != 3;
    step = Complete(sevens, step, row, forward, &rounds);
    if (c.found < 0) {
      EXPECT_EQ(step, RowStep::kEnd);
    } else {
      ASSERT_EQ(step, RowStep::kFound);
      EXPECT_EQ(row.number, c.found);
    }
    EXPECT_EQ(rounds, c.rounds);
  }
  EXPECT_TRUE(sevens.HasPositions());
  EXPECT_EQ(sevens.Count(), -1);  // unknown once filtered
}

}  // namespace
}  // namespace vorn::kit
