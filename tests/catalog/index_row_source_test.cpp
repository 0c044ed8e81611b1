// The row source over an index of a catalog fileblock, on a catalog built
// with the catalog layer, alone and under the window kit's scrolling list.
#include "catalog/index_row_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/keys.h"
#include "catalog_test_support.h"
#include "kit/display.h"
#include "kit/filtered_row_source.h"
#include "kit/headless_backend.h"
#include "kit/scrolling_list.h"

namespace vorn::catalog {
namespace {

using kit::Row;
using kit::RowStep;
using testing::FileRecord;

std::string Name(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "F%04d.TXT", n);
  return name;
}

// A file catalog of F0000.TXT .. F1999.TXT on volume V1, F0500.TXT also on
// V2 and V3; the source covers F0100.TXT .. F1899.TXT of the name index.
class IndexRows : public testing::FolderCatalog {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FolderCatalog::SetUp());
    for (int n = 0; n < 2000; ++n) Add(FileRecord(Name(n), "V1"));
    Add(FileRecord(Name(500), "V2"));
    Add(FileRecord(Name(500), "V3"));
  }
  int32_t Add(const CatalogRecord& record) {
    int32_t ref = 0;
    EXPECT_TRUE(catalog.files.AddRecord(record, ref));
    refs.emplace_back(record.name, ref);
    return ref;
  }
  IndexRowSource Source(const std::string& low = Name(100), const std::string& high = Name(1899)) {
    return IndexRowSource(catalog.files, kNameIndex, low, high);
  }
  // Every row from one end to the other.
  static std::vector<Row> Walk(IndexRowSource& source, bool forward) {
    std::vector<Row> rows;
    Row row;
    for (RowStep s = forward ? source.First(row) : source.Last(row); s == RowStep::kFound;
         s = forward ? source.Next(row) : source.Prev(row)) {
      rows.push_back(row);
    }
    return rows;
  }

  std::vector<std::pair<std::string, int32_t>> refs;
};

TEST_F(IndexRows, WalksTheRangeBothWaysWithDuplicateKeys) {
  IndexRowSource source = Source();
  const std::vector<Row> forward = Walk(source, true);
  ASSERT_EQ(forward.size(), 1802u);  // 1800 names, one of them three times
  EXPECT_EQ(forward.front().key, "F0100.TXT");
  EXPECT_EQ(forward.back().key, "F1899.TXT");
  for (size_t i = 1; i < forward.size(); ++i) {
    ASSERT_TRUE(std::make_pair(forward[i - 1].key, forward[i - 1].number) <
                std::make_pair(forward[i].key, forward[i].number)) << i;
  }
  std::vector<Row> backward = Walk(source, false);
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, forward);
}

TEST_F(IndexRows, MovesFindTheirPlaceAgainAfterOtherWalksAndDeletions) {
  IndexRowSource source = Source();
  Row first;
  ASSERT_EQ(source.First(first), RowStep::kFound);
  Row row = first;
  for (int i = 0; i < 30; ++i) ASSERT_EQ(source.Next(row), RowStep::kFound);
  EXPECT_EQ(row.key, "F0130.TXT");
  Row back = first;  // the index was left at F0130: Prev still starts at F0100
  EXPECT_EQ(source.Prev(back), RowStep::kEnd);  // F0099 lies below the range
  back = row;
  ASSERT_EQ(source.Prev(back), RowStep::kFound);
  EXPECT_EQ(back.key, "F0129.TXT");

  // The row's entry is deleted: the moves go on from where it was.
  CatalogRecord gone;
  ASSERT_TRUE(catalog.files.ReadRecord(static_cast<int32_t>(row.number), gone));
  ASSERT_TRUE(catalog.files.DeleteRecord(static_cast<int32_t>(row.number), gone));
  Row after = row, before = row, at = row;
  ASSERT_EQ(source.Next(after), RowStep::kFound);
  EXPECT_EQ(after.key, "F0131.TXT");
  ASSERT_EQ(source.Prev(before), RowStep::kFound);
  EXPECT_EQ(before.key, "F0129.TXT");
  ASSERT_EQ(source.Seek(at), RowStep::kFound);
  EXPECT_EQ(at.key, "F0131.TXT");

  Row low;
  low.key = "";  // below the range: the first row
  ASSERT_EQ(source.Seek(low), RowStep::kFound);
  EXPECT_EQ(low.key, "F0100.TXT");
}

TEST_F(IndexRows, EmptyRangeIsError6003) {
  for (const auto& [low, high] : {std::pair<std::string, std::string>{"G", "H"},
                                  {"F1000.TXT", "F0999.TXT"}, {"A", "B"}}) {
    IndexRowSource source = Source(low, high);
    Row row;
    EXPECT_EQ(source.First(row), RowStep::kEnd) << low;
    EXPECT_EQ(source.Error(), kNoRowsInRange);
    EXPECT_EQ(source.Last(row), RowStep::kEnd);
    EXPECT_EQ(source.Error(), kNoRowsInRange);
  }
}

TEST_F(IndexRows, PositionsFollowTheRangeForTheScrollBar) {
  IndexRowSource source = Source();
  const std::vector<Row> rows = Walk(source, true);
  int32_t previous = -1;
  for (size_t i = 0; i < rows.size(); i += 50) {
    const int32_t position = source.PositionOf(rows[i], 1000);
    ASSERT_GE(position, previous) << rows[i].key;
    previous = position;
  }
  EXPECT_LE(source.PositionOf(rows.front(), 1000), 50);
  EXPECT_GE(source.PositionOf(rows.back(), 1000), 950);
  Row middle;
  ASSERT_EQ(source.RowAt(500, 1000, middle), RowStep::kFound);
  EXPECT_GE(middle.key, "F0800.TXT");
  EXPECT_LE(middle.key, "F1200.TXT");
}

// A short list (one index page): the first row sits at the top of the
// scroll bar and the last at its bottom.
TEST_F(IndexRows, ShortListSpansTheWholeScrollBar) {
  for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP", "E.ZIP"}) {
    int32_t ref = 0;
    ASSERT_TRUE(catalog.archives.AddRecord(testing::ArchiveRecord(name, "V1"), ref));
  }
  IndexRowSource source(catalog.archives, kNameIndex, std::string(1, '\0'), std::string(30, '\xFF'));
  const std::vector<Row> rows = Walk(source, true);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(source.PositionOf(rows.front(), 1000), 0);
  EXPECT_EQ(source.PositionOf(rows.back(), 1000), 1000);
  Row top;
  ASSERT_EQ(source.RowAt(0, 1000, top), RowStep::kFound);
  EXPECT_EQ(top.key, rows.front().key);
}

TEST_F(IndexRows, ListReadsOnlyTheRecordsOfTheRowsItShows) {
  IndexRowSource source = Source();
  int reads = 0;
  CatalogRecord record;
  // The filter reads each record, as a viewer's does; the renderer shows
  // the record it left behind.
  kit::FilteredRowSource readable(source, [&](const Row& row) {
    ++reads;
    return catalog.files.ReadRecord(static_cast<int32_t>(row.number), record);
  });
  auto backend = std::make_unique<kit::HeadlessBackend>();
  kit::HeadlessBackend& keys = *backend;
  kit::Display display(std::move(backend));
  kit::ScrollingListOptions options;
  options.left = 2;
  options.top = 4;
  options.right = 79;
  options.bottom = 23;  // 20 rows
  kit::ScrollingList list(display, readable, options);
  list.SetRenderer([&record](const Row&) { return record.name + " " + record.volume_name; });
  keys.PushKeys({kit::keys::kPgDn, kit::keys::kPgDn, kit::keys::kPgDn, kit::keys::kPgDn,
                 kit::keys::kPgDn});
  keys.PushAction([](kit::HeadlessBackend& b) {
    EXPECT_EQ(b.LastScreen().RowBytes(4, 2, 12), "F0200.TXT V1");
  });
  keys.PushKeys({kit::keys::kEnd, kit::keys::kPgUp});
  for (int i = 0; i < 20; ++i) keys.PushKey(kit::keys::kUp);  // the last one scrolls
  keys.PushKey(kit::keys::kEnter);
  EXPECT_EQ(list.Run(), kit::cmd::kAccept);
  EXPECT_EQ(list.Current().key, "F1859.TXT");
  // The first page, five pages down, the last page, a page up and one row.
  EXPECT_EQ(reads, 20 + 5 * 20 + 20 + 20 + 1);
  EXPECT_EQ(display.screen().RowBytes(23, 2, 12), "F1878.TXT V1");
}

}  // namespace
}  // namespace vorn::catalog
