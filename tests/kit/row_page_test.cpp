/*
 * Tests a page of rows read from a row source: how it refills itself and picks its current row
 * after the source changes underneath it, how moves behave on empty and short sources, and how a
 * jump to a position reads just one page. ListedRows keeps its row numbers in a vector the tests
 * edit directly, and NumberedRows counts the rows it is asked for.
 */
#include "kit/row_page.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "test_row_sources.h"

namespace vorn::kit {
namespace {

using testing::ListedRows;
using testing::NumberedRows;

// Collects the page's row numbers in order for comparison with the expected lists.
std::vector<int64_t> Numbers(const RowPage& page) {
  std::vector<int64_t> out;
  for (const PageRow& r : page.Rows()) out.push_back(r.row.number);
  return out;
}

// Erases every occurrence of each listed number from the source.
void Remove(ListedRows& rows, const std::vector<int64_t>& gone) {
  for (int64_t n : gone) std::erase(rows.values, n);
}

// Each case starts from rows 1 to 10 in a five-row page; a removed current row gives way to the
// row that moves into its place (3 gone leaves 4 current), and rows gone from the end make the
// page fill from above so it still shows five rows.
TEST(RowPage, ReloadAfterRowsChangedKeepsThePageFilled) {
  struct Case {
    const char* name;
    bool at_end;                       // page at the end (End) or at the top
    int downs;                         // Down presses before the change
    std::vector<int64_t> gone;         // rows removed
    std::vector<int64_t> page;         // the page after reloading
    int64_t current;
  } cases[] = {
      {"current row still there", false, 2, {2}, {1, 3, 4, 5, 6}, 3},
      {"current row gone: same place", false, 2, {3}, {1, 2, 4, 5, 6}, 4},
      {"first row gone", false, 0, {1}, {2, 3, 4, 5, 6}, 2},
      {"rows at the end gone: filled from above", true, 0, {9, 10}, {4, 5, 6, 7, 8}, 8},
      {"everything from the page on gone", true, 0, {6, 7, 8, 9, 10}, {1, 2, 3, 4, 5}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListedRows rows;
    rows.values.resize(10);
    std::iota(rows.values.begin(), rows.values.end(), 1);
    RowPage page(rows, 5);
    if (c.at_end) {
      page.Bottom();
    } else {
      page.Top();
    }
    for (int i = 0; i < c.downs; ++i) page.Down();
    Remove(rows, c.gone);
    page.Reload();
    EXPECT_FALSE(page.Busy());
    EXPECT_EQ(Numbers(page), c.page);
    ASSERT_TRUE(page.HasCurrent());
    EXPECT_EQ(page.Current().number, c.current);
  }
}

// On an empty source every move leaves no current row; once three rows arrive and the page
// reloads, moves stop at the first and last rows.
TEST(RowPage, EmptySourceAndShortSource) {
  ListedRows rows;
  RowPage page(rows, 5);
  page.Top();
  EXPECT_TRUE(page.Loaded());
  EXPECT_FALSE(page.HasCurrent());
  page.Down();
  page.PageDown();
  page.Bottom();
  EXPECT_FALSE(page.HasCurrent());

  rows.values = {10, 20, 30};
  page.Reload();
  EXPECT_EQ(Numbers(page), (std::vector<int64_t>{10, 20, 30}));
  page.PageDown();  // nothing below: the current row goes to the last one
  EXPECT_EQ(page.Current().number, 30);
  page.PageUp();
  EXPECT_EQ(page.Current().number, 10);
  page.Up();
  EXPECT_EQ(page.Current().number, 10);
}

// Jumping to position 500 of 1000 in a million rows makes 499,999 current as the page's first row,
// the page running through 500,018, twenty rows fetched in all.
TEST(RowPage, JumpsToAPositionReadingOnePage) {
  NumberedRows rows(1'000'000);
  RowPage page(rows, 20);
  page.JumpTo(500, 1000);
  ASSERT_TRUE(page.HasCurrent());
  EXPECT_EQ(page.Current().number, 499'999);
  EXPECT_EQ(page.Rows().back().row.number, 500'018);
  EXPECT_EQ(rows.fetched, 20);

  ListedRows no_positions;
  no_positions.values = {1, 2, 3};
  RowPage other(no_positions, 5);
  other.Top();
  other.JumpTo(1, 2);  // a source without positions: nothing happens
  EXPECT_EQ(other.Current().number, 1);
}

}  // namespace
}  // namespace vorn::kit
