// The index engine: page layout, split, redistribution, merge, cursors.
#include <gtest/gtest.h>

#include <cstdio>

#include "catalog/engine/isam.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

using IndexTest = EngineTest;
using KeyList = std::vector<std::pair<std::string, std::int32_t>>;

// Zero-padded to five digits so string order follows numeric order: K(7) is "K00007", before
// K(10), "K00010".
std::string K(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%05d", i);
  return buf;
}

// Clears the cursor, then steps forward until NextKey fails. The failure must be the end of the
// index and not some other error.
KeyList WalkForward(Fileblock* fb, int index) {
  KeyList out;
  ClearKey(fb, index);
  std::int32_t ref = 0;
  std::string key;
  for (;;) {
    NextKey(fb, index, ref, key);
    if (!IsamOK) break;
    out.emplace_back(key, ref);
  }
  EXPECT_EQ(IsamError, kIsamNoNextKey);
  return out;
}

class IndexFileTest : public IndexTest {
 protected:
  // Flushes so that the file holds the current pages before the raw reader copies it. `indexes`
  // must match the count given to Make.
  RawIndexFile Flushed(int indexes = 1) {
    FlushFileblock(fb_);
    EXPECT_TRUE(IsamOK) << IsamError;
    return RawIndexFile(IndexPath(), indexes);
  }
  Fileblock* fb_ = nullptr;
};

TEST_F(IndexFileTest, FirstKeyMakesPageOneTheRoot) {
  fb_ = Make(112, {{10, false}, {5, true}});
  AddKey(fb_, 2, 7, "AB");
  RawIndexFile ix = Flushed(2);
  EXPECT_EQ(ix.Header(2).root, 1);
  EXPECT_EQ(ix.Header(2).pagesAllocated, 1);
  EXPECT_EQ(ix.Header(2).keyCount, 1);
  EXPECT_EQ(ix.Header(1).root, 0);
  // Page 1 of index 2 lies at R + S(2); only its used part is meaningful.
  const std::int64_t R = (62 * 10 + 564) + (62 * 5 + 564);
  EXPECT_EQ(ix.PageOffset(2, 1), R + 62 * 10 + 564);
  EXPECT_EQ(ix.FileSize(), static_cast<std::size_t>(2 * R));
  RawPage p = ix.ReadPage(2, 1);
  ASSERT_EQ(p.count, 1);
  EXPECT_EQ(p.leftChild, 0);
  EXPECT_EQ(p.items[0].ref, 7);
  EXPECT_EQ(p.items[0].key, "AB");
}

TEST_F(IndexFileTest, SixtyThirdKeySplitsTheRootLeaf) {
  fb_ = Make(112, {{10, false}});
  // The 63rd key overflows the 62-item root leaf: K(32) moves up into new root page 3, K(1)..K(31)
  // stay in page 1 and K(33)..K(63) go to new page 2.
  for (int i = 1; i <= 63; ++i) AddKey(fb_, 1, i, K(i));
  RawIndexFile ix = Flushed();
  EXPECT_EQ(ix.Header(1).root, 3);
  RawPage root = ix.ReadPage(1, 3);
  ASSERT_EQ(root.count, 1);
  EXPECT_EQ(root.items[0].key, K(32));
  EXPECT_EQ(root.leftChild, 1);
  EXPECT_EQ(root.items[0].child, 2);
  EXPECT_EQ(ix.ReadPage(1, 1).count, 31);
  EXPECT_EQ(ix.ReadPage(1, 2).count, 31);
  EXPECT_EQ(ix.ReadPage(1, 2).items[0].key, K(33));
  EXPECT_EQ(ix.CheckTree(1), "");
}

// Builds a root with a left leaf of 62 items and a right leaf of 40.
void FullLeftLeafAndRightOf40(Fileblock* fb) {
  for (int i = 1; i <= 63; ++i) AddKey(fb, 1, i, K(i * 10));        // 31 | 32 | 31
  // K(5)..K(305) all sort before the separator K(320), so only the left leaf grows.
  for (int i = 1; i <= 31; ++i) AddKey(fb, 1, i, K(i * 10 - 5));    // left leaf -> 62
  // K(700)..K(708) sort after K(630), the last key of the right leaf.
  for (int i = 0; i < 9; ++i) AddKey(fb, 1, 100 + i, K(700 + i));  // right leaf -> 40
}

TEST_F(IndexFileTest, FullLeafRedistributesToARightNeighbour) {
  fb_ = Make(112, {{10, false}});
  FullLeftLeafAndRightOf40(fb_);
  RawIndexFile before = Flushed();
  ASSERT_EQ(before.ReadPage(1, 1).count, 62);
  ASSERT_EQ(before.ReadPage(1, 2).count, 40);
  // K(1) lands in the full left leaf. The 62 + 40 items, the separator and K(1) make 104, split as
  // 52 + separator + 51 with no new page.
  AddKey(fb_, 1, 999, K(1));
  RawIndexFile ix = Flushed();
  EXPECT_EQ(ix.Header(1).pagesAllocated, 3);  // no split
  EXPECT_EQ(ix.ReadPage(1, 1).count, 52);
  EXPECT_EQ(ix.ReadPage(1, 2).count, 51);
  EXPECT_EQ(ix.CheckTree(1), "");
}

TEST_F(IndexFileTest, FullLastLeafRedistributesToItsLeftNeighbour) {
  fb_ = Make(112, {{10, false}});
  for (int i = 1; i <= 63; ++i) AddKey(fb_, 1, i, K(i * 10));  // 31 | 32 | 31
  // K(331)..K(481) sort after the separator K(320), filling the right leaf, the last one, to 62.
  for (int i = 0; i < 31; ++i) AddKey(fb_, 1, 200 + i, K(331 + i * 5));  // right -> 62
  for (int i = 0; i < 9; ++i) AddKey(fb_, 1, 300 + i, K(i * 10 + 1));    // left -> 40
  // K(99999) overflows the last leaf, which has no right neighbour.
  AddKey(fb_, 1, 999, K(99999));
  RawIndexFile ix = Flushed();
  EXPECT_EQ(ix.Header(1).pagesAllocated, 3);
  EXPECT_EQ(ix.ReadPage(1, 2).count, 52);  // the overflowing page keeps (40 + 64) div 2
  EXPECT_EQ(ix.ReadPage(1, 1).count, 51);
  EXPECT_EQ(ix.CheckTree(1), "");
}

TEST_F(IndexFileTest, DeletionMergesTwoLeavesOf31IntoOneOf62) {
  fb_ = Make(112, {{10, false}});
  for (int i = 1; i <= 63; ++i) AddKey(fb_, 1, i, K(i));
  // The left leaf falls to 30, one under the 31 minimum, and its neighbour has no item to spare.
  DeleteKey(fb_, 1, 5, K(5));
  ASSERT_TRUE(IsamOK);
  RawIndexFile ix = Flushed();
  // Left leaf 30 + separator + right leaf 31 = 62 in one page, which is now
  // the root; the right leaf and the old root are free.
  EXPECT_EQ(ix.Header(1).root, 1);
  EXPECT_EQ(ix.ReadPage(1, 1).count, 62);
  EXPECT_EQ(ix.Header(1).freeCount, 2);
  EXPECT_EQ(ix.Header(1).firstFree, 3);
  EXPECT_EQ(ix.CheckTree(1), "");
  // Freed pages are reused last-in, first-out: the split takes page 3, the
  // new root page 2.
  AddKey(fb_, 1, 100, K(100));
  RawIndexFile after = Flushed();
  EXPECT_EQ(after.Header(1).root, 2);
  EXPECT_EQ(after.ReadPage(1, 2).leftChild, 1);
  EXPECT_EQ(after.ReadPage(1, 2).items[0].child, 3);
  EXPECT_EQ(after.Header(1).freeCount, 0);
  EXPECT_EQ(after.Header(1).pagesAllocated, 3);
}

TEST_F(IndexFileTest, DeletionBorrowsFromARicherNeighbour) {
  fb_ = Make(112, {{10, false}});
  for (int i = 1; i <= 63; ++i) AddKey(fb_, 1, i, K(i * 10));
  for (int i = 0; i < 9; ++i) AddKey(fb_, 1, 100 + i, K(700 + i));  // right leaf: 40
  // The left leaf falls to 30 while its neighbour holds 40.
  DeleteKey(fb_, 1, 1, K(10));
  RawIndexFile ix = Flushed();
  // k = (40 - 30) div 2 = 5: the left leaf ends with 35, the right with 35.
  EXPECT_EQ(ix.ReadPage(1, 1).count, 35);
  EXPECT_EQ(ix.ReadPage(1, 2).count, 35);
  EXPECT_EQ(ix.CheckTree(1), "");
}

// Index 1 allows duplicates and index 2 does not; both have key length 10.
TEST_F(IndexTest, DuplicatesAreOrderedByReference) {
  Fileblock* fb = Make(112, {{10, true}, {10, false}});
  AddKey(fb, 1, 7, "SAME");
  AddKey(fb, 1, 3, "SAME");
  AddKey(fb, 1, 5, "SAMF");
  AddKey(fb, 1, 7, "SAME");
  EXPECT_EQ(IsamError, kIsamDuplicateKey);
  EXPECT_EQ(WalkForward(fb, 1), (KeyList{{"SAME", 3}, {"SAME", 7}, {"SAMF", 5}}));
  std::int32_t ref = 0;
  FindKey(fb, 1, "SAME", ref);
  EXPECT_TRUE(IsamOK);
  EXPECT_EQ(ref, 3);
  FindKey(fb, 1, "SAM", ref);
  EXPECT_EQ(IsamError, kIsamKeyNotFound);
  AddKey(fb, 2, 7, "SAME");
  AddKey(fb, 2, 3, "SAME");
  EXPECT_EQ(IsamError, kIsamDuplicateKey);
  AddKey(fb, 2, 1, "TOO LONG KEY");
  EXPECT_EQ(IsamError, kIsamKeyTooLong);
  DeleteKey(fb, 1, 4, "SAME");
  // Ref 4 matches neither stored SAME item, so nothing is deleted and UsedKeys stays 3.
  EXPECT_EQ(IsamError, kIsamDeleteKeyNotFound);
  EXPECT_EQ(UsedKeys(fb, 1), 3);
  EXPECT_EQ(UsedKeys(fb, 2), 1);
}

TEST_F(IndexTest, KeysCompareAsUnsignedBytesWithPrefixesFirst) {
  Fileblock* fb = Make(112, {{10, false}});
  // All six keys share ref 1 in a unique index; only the keys must differ.
  for (const char* k : {"B", "AB", "A", "\xE9", "A\x01", ""}) AddKey(fb, 1, 1, k);
  KeyList keys = WalkForward(fb, 1);
  std::vector<std::string> order;
  for (auto& [k, r] : keys) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"", "A", "A\x01", "AB", "B", "\xE9"}));
}

TEST_F(IndexTest, SearchKeyAndFindKeyAndRef) {
  Fileblock* fb = Make(112, {{10, true}});
  // Keys K(2), K(4) .. K(400) with ref i % 7; K(52) is i = 26, so its ref is 5.
  for (int i = 1; i <= 200; ++i) AddKey(fb, 1, i % 7, K(i * 2));
  std::string key = K(51);
  std::int32_t ref = 0;
  SearchKey(fb, 1, key, ref);
  ASSERT_TRUE(IsamOK);
  EXPECT_EQ(key, K(52));
  EXPECT_EQ(ref, 26 % 7);
  key = K(999);
  SearchKey(fb, 1, key, ref);
  // K(999) sorts after the largest key, K(400).
  EXPECT_EQ(IsamError, kIsamNoKeyAtOrAfter);

  key = K(100);
  ref = 50 % 7;
  // K(100) is i = 50 and its ref is 50 % 7 = 1, so the exact lookup (last argument 0) succeeds.
  FindKeyAndRef(fb, 1, key, ref, 0);
  EXPECT_TRUE(IsamOK);
  key = K(101);
  FindKeyAndRef(fb, 1, key, ref, 0);
  EXPECT_EQ(IsamError, kIsamKeyAndRefNotFound);
  key = K(101);
  // With 1 the missing key resolves to the next key and with -1 to the previous one.
  FindKeyAndRef(fb, 1, key, ref, 1);
  EXPECT_EQ(key, K(102));
  key = K(101);
  FindKeyAndRef(fb, 1, key, ref, -1);
  EXPECT_EQ(key, K(100));
  // The cursor continues from the item found.
  NextKey(fb, 1, ref, key);
  EXPECT_EQ(key, K(102));
  PrevKey(fb, 1, ref, key);
  // From K(102) two steps back pass K(100) and reach K(98).
  PrevKey(fb, 1, ref, key);
  EXPECT_EQ(key, K(98));
}

TEST_F(IndexTest, CursorWalksBothWaysAndStopsAtTheEnds) {
  Fileblock* fb = Make(112, {{10, false}});
  // 37 shares no factor with 500, so i * 37 % 500 for i = 1..500 hits every key from K(0) to
  // K(499) exactly once.
  for (int i = 1; i <= 500; ++i) AddKey(fb, 1, i, K((i * 37) % 500));
  ClearKey(fb, 1);
  std::int32_t ref = 0;
  std::string key;
  // A cleared cursor's first PrevKey gives the largest key.
  PrevKey(fb, 1, ref, key);
  EXPECT_EQ(key, K(499));
  for (int i = 498; i >= 0; --i) {
    PrevKey(fb, 1, ref, key);
    ASSERT_EQ(key, K(i));
  }
  PrevKey(fb, 1, ref, key);
  EXPECT_EQ(IsamError, kIsamNoPrevKey);
  NextKey(fb, 1, ref, key);  // a cleared cursor starts again at the first key
  EXPECT_EQ(key, K(0));
}

TEST_F(IndexTest, NextAfterDeletingTheLastItemReturnedGivesItsFollower) {
  Fileblock* fb = Make(112, {{10, false}});
  for (int i = 1; i <= 300; ++i) AddKey(fb, 1, i, K(i));
  std::int32_t ref = 0;
  std::string key = K(150);
  FindKey(fb, 1, key, ref);
  DeleteKey(fb, 1, ref, key);
  DeleteKey(fb, 1, 151, K(151));
  // The cursor last found K(150), which is deleted, and K(151) is gone too, so NextKey skips to
  // K(152).
  NextKey(fb, 1, ref, key);
  EXPECT_EQ(key, K(152));
  DeleteKey(fb, 1, 152, K(152));
  PrevKey(fb, 1, ref, key);  // the item before the deleted one, at once
  EXPECT_EQ(key, K(149));
  // Without repositioning the cursor refuses to move after a change.
  SetAutoReposition(fb, 1, false);
  EXPECT_FALSE(GetAutoReposition(fb, 1));
  // Any change now leaves the cursor unable to move until ClearKey resets it.
  AddKey(fb, 1, 152, K(152));
  NextKey(fb, 1, ref, key);
  EXPECT_EQ(IsamError, kIsamNextAfterChange);
  PrevKey(fb, 1, ref, key);
  EXPECT_EQ(IsamError, kIsamPrevAfterChange);
  ClearKey(fb, 1);
  NextKey(fb, 1, ref, key);
  EXPECT_EQ(key, K(1));
}

TEST_F(IndexFileTest, ClearIndexReusesPageNumbersAndKeepsTheFileLength) {
  fb_ = Make(112, {{10, false}, {10, false}});
  for (int i = 1; i <= 200; ++i) AddKey(fb_, 1, i, K(i));
  AddKey(fb_, 2, 1, "OTHER");
  std::size_t length = Flushed(2).FileSize();
  // Only index 1 is emptied; the check on index 2 below shows its key survives.
  ClearIndex(fb_, 1);
  EXPECT_EQ(UsedKeys(fb_, 1), 0);
  EXPECT_EQ(WalkForward(fb_, 1), KeyList{});
  AddKey(fb_, 1, 9, "NEW");
  RawIndexFile ix = Flushed(2);
  // The new root is page 1 again and pagesAllocated is 1, yet the file keeps its earlier length.
  EXPECT_EQ(ix.Header(1).root, 1);
  EXPECT_EQ(ix.Header(1).pagesAllocated, 1);
  EXPECT_EQ(ix.FileSize(), length);
  EXPECT_EQ(ix.Keys(1), (KeyList{{"NEW", 9}}));
  EXPECT_EQ(ix.Keys(2), (KeyList{{"OTHER", 1}}));
}

TEST_F(IndexTest, KeyPositionEstimatesGrowWithTheKeyOrder) {
  Fileblock* fb = Make(112, {{10, false}});
  // Both estimates fail on an empty index before the scale or position is checked.
  KeyPosition(fb, 1, "A", 0, 100);
  EXPECT_EQ(IsamError, kIsamKeyPositionEmpty);
  std::string key;
  std::int32_t ref = 0;
  KeyAtPosition(fb, 1, 1, 100, key, ref);
  EXPECT_EQ(IsamError, kIsamKeyAtPositionEmpty);
  for (int i = 0; i < 3000; ++i) AddKey(fb, 1, i + 1, K(i));
  KeyPosition(fb, 1, K(1), 0, 0);
  EXPECT_EQ(IsamError, kIsamPositionScaleZero);
  KeyAtPosition(fb, 1, 101, 100, key, ref);
  EXPECT_EQ(IsamError, kIsamPositionArguments);
  std::int32_t last = -1;
  for (int i = 0; i < 3000; i += 97) {
    // The position of each sampled key on a scale of 0..1000 must not fall as keys rise.
    std::int32_t p = KeyPosition(fb, 1, K(i), i + 1, 1000);
    ASSERT_TRUE(IsamOK);
    EXPECT_GE(p, last);
    EXPECT_LE(p, 1000);
    last = p;
  }
  // Of 3000 evenly spread keys K(10) lies near the start and K(2990) near the end.
  EXPECT_LT(KeyPosition(fb, 1, K(10), 0, 1000), 50);
  EXPECT_GT(KeyPosition(fb, 1, K(2990), 0, 1000), 900);
  std::string previous;
  for (int p = 0; p <= 100; p += 5) {
    KeyAtPosition(fb, 1, p, 100, key, ref);
    ASSERT_TRUE(IsamOK);
    EXPECT_GE(key, previous);
    previous = key;
  }
  KeyAtPosition(fb, 1, 50, 100, key, ref);
  // Halfway through K(0)..K(2999) must fall between K(1000) and K(2000).
  EXPECT_GT(key, K(1000));
  EXPECT_LT(key, K(2000));
}

}  // namespace
}  // namespace vorn::engine::testing
