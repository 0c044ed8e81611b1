// Bottom-up index loading: the tree shapes it chooses, and trees loaded
// through LoadIndex checked on the file and used afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "catalog/engine/index_loader.h"
#include "catalog/engine/isam.h"
#include "catalog/engine/key_batch.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

using KeyList = std::vector<std::pair<std::string, std::int32_t>>;

// An empty string when every page of the shape holds 31..62 items (1..62 for
// the root), every inner page below the root 32..63 children, and the
// children's items add up.
std::string CheckShape(std::int64_t items, int height, bool isRoot, int fill) {
  const SubtreeShape s = isRoot ? TreeShape(items, fill) : SubtreeShapeOf(items, height, false, fill);
  if (s.items != items || s.height != height) return "shape of another subtree";
  const std::int64_t least = isRoot ? 1 : 31;
  if (height == 1) return items >= least && items <= 62 ? "" : "leaf of " + std::to_string(items);
  if (s.children < (isRoot ? 2 : 32) || s.children > 63)
    return std::to_string(s.children) + " children for " + std::to_string(items);
  std::int64_t sum = s.children - 1;
  for (int j = 0; j < s.children; ++j) sum += s.ChildItems(j);
  if (sum != items) return "children do not add up for " + std::to_string(items);
  // Child sizes differ by at most one: the first and the last cover both.
  for (int j : {0, s.children - 1}) {
    std::string fault = CheckShape(s.ChildItems(j), height - 1, false, fill);
    if (!fault.empty()) return fault;
  }
  return "";
}

TEST(TreeShapeTest, EveryCountGivesPagesWithinTheirLimits) {
  for (int fill : {40, kLoadFill, 62}) {
    SCOPED_TRACE(fill);
    for (std::int64_t n = 1; n <= 300000; ++n) {
      const std::string fault = CheckShape(n, TreeShape(n, fill).height, true, fill);
      ASSERT_EQ(fault, "") << n;
    }
    std::mt19937_64 random(fill);
    for (int k = 0; k < 20000; ++k) {
      const std::int64_t n = 1 + static_cast<std::int64_t>(random() % 0x7FFFFFFF);
      ASSERT_EQ(CheckShape(n, TreeShape(n, fill).height, true, fill), "") << n;
    }
  }
}

TEST(TreeShapeTest, HeightIsTheFewestLevelsAndPagesAreFilledToTheTarget) {
  EXPECT_EQ(TreeShape(62).height, 1);
  EXPECT_EQ(TreeShape(63).height, 2);
  EXPECT_EQ(TreeShape(63 * 63 - 1).height, 2);
  EXPECT_EQ(TreeShape(63 * 63).height, 3);
  // 1,000 items: 18 leaves of 55 or 56 items below a root of 17.
  const SubtreeShape s = TreeShape(1000);
  EXPECT_EQ(s.children, 18);
  EXPECT_EQ(s.ChildItems(0), 55);
  EXPECT_EQ(s.ChildItems(17), 54);
}

std::string Key(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%06d", i);
  return buf;
}

class LoadIndexTest : public EngineTest {
 protected:
  KeyList Walk(int index) {
    KeyList out;
    ClearKey(fb_, index);
    std::int32_t ref = 0;
    std::string key;
    for (NextKey(fb_, index, ref, key); IsamOK; NextKey(fb_, index, ref, key))
      out.emplace_back(key, ref);
    EXPECT_EQ(IsamError, kIsamNoNextKey);
    return out;
  }
  std::string TreeFault(int index) {
    FlushFileblock(fb_);
    EXPECT_TRUE(IsamOK) << IsamError;
    return RawIndexFile(IndexPath(), 2).CheckTree(index);
  }
  Fileblock* fb_ = nullptr;
};

TEST_F(LoadIndexTest, LoadedTreesHoldTheKeysAndTakeLaterChanges) {
  // Index 1 without duplicates, index 2 with (every key three times).
  for (int count : {0, 1, 62, 63, 64, 125, 1984, 3969, 9000}) {
    SCOPED_TRACE(count);
    fb_ = Make(40, {{9, false}, {9, true}});
    KeyBatch unique, repeated;
    KeyList expected1, expected2;
    for (int i = count - 1; i >= 0; --i) {  // backwards: the batch sorts them
      ASSERT_TRUE(unique.Add(Key(i), i + 1));
      for (int r = 3; r >= 1; --r) ASSERT_TRUE(repeated.Add(Key(i / 3), 3 * i + r));
    }
    for (int i = 0; i < count; ++i) expected1.emplace_back(Key(i), i + 1);
    for (int i = 0; i < 3 * count; ++i) expected2.emplace_back(Key(i / 9), 3 * (i / 3) + 1 + i % 3);
    std::sort(expected2.begin(), expected2.end());

    LoadIndex(fb_, 1, unique);
    ASSERT_TRUE(IsamOK) << IsamError;
    LoadIndex(fb_, 2, repeated);
    ASSERT_TRUE(IsamOK) << IsamError;
    EXPECT_EQ(TreeFault(1), "");
    EXPECT_EQ(TreeFault(2), "");
    EXPECT_EQ(Walk(1), expected1);
    EXPECT_EQ(Walk(2), expected2);
    EXPECT_EQ(UsedKeys(fb_, 1), count);
    EXPECT_EQ(RawIndexFile(IndexPath(), 2).Header(2).pagesAllocated, TreePages(3 * count));

    // Later additions and deletions work on the loaded tree.
    for (int i = 0; i < count; i += 2) {
      DeleteKey(fb_, 1, i + 1, Key(i));
      ASSERT_TRUE(IsamOK) << IsamError << " deleting " << i;
    }
    for (int i = 0; i < count; i += 3) {
      AddKey(fb_, 1, -i, Key(i) + "X");
      ASSERT_TRUE(IsamOK) << IsamError << " adding " << i;
    }
    EXPECT_EQ(TreeFault(1), "");
    std::int32_t ref = 0;
    if (count > 1) {
      FindKey(fb_, 1, Key(count % 2 == 0 ? count - 1 : count - 2), ref);
      EXPECT_TRUE(IsamOK) << IsamError;
    }
    CloseFileblock(fb_);
    ASSERT_TRUE(IsamOK) << IsamError;
    DeleteFileblock(Name());
  }
}

TEST_F(LoadIndexTest, LoadingReplacesTheKeysAndReusesThePages) {
  fb_ = Make(40, {{9, false}, {9, true}});
  for (int i = 0; i < 5000; ++i) AddKey(fb_, 1, i + 1, Key(i));
  for (int i = 0; i < 5000; i += 2) DeleteKey(fb_, 1, i + 1, Key(i));  // pages freed
  ASSERT_TRUE(IsamOK) << IsamError;
  KeyBatch batch;
  for (int i = 0; i < 700; ++i) ASSERT_TRUE(batch.Add("N" + Key(i), 7 * i));
  LoadIndex(fb_, 1, batch);
  ASSERT_TRUE(IsamOK) << IsamError;
  EXPECT_EQ(TreeFault(1), "");
  const KeyList keys = Walk(1);
  ASSERT_EQ(keys.size(), 700u);
  EXPECT_EQ(keys.front(), (std::pair<std::string, std::int32_t>{"N" + Key(0), 0}));
  // 700 items fill 14 pages, the first ones again: 13 leaves of 52 or 53
  // items and their root.
  const RawKeyHeader h = RawIndexFile(IndexPath(), 2).Header(1);
  EXPECT_EQ(h.pagesAllocated, 14);
  EXPECT_EQ(h.root, 14);
  EXPECT_EQ(h.freeCount, 0);
}

TEST_F(LoadIndexTest, RefusesEqualKeysWithoutDuplicatesAndKeysTooLong) {
  struct Case {
    std::vector<std::string> keys;
    int code;
  };
  const Case cases[] = {
      {{"A", "B", "B"}, kIsamDuplicateKey},
      {{"A", "TOOLONGKEY"}, kIsamKeyTooLong},
  };
  fb_ = Make(40, {{9, false}, {9, true}});
  for (const Case& c : cases) {
    KeyBatch batch;
    std::int32_t ref = 0;
    for (const auto& key : c.keys) ASSERT_TRUE(batch.Add(key, ++ref));
    LoadIndex(fb_, 1, batch);
    EXPECT_EQ(IsamError, c.code);
  }
  // With duplicates allowed, equal keys with different references go in.
  KeyBatch batch;
  ASSERT_TRUE(batch.Add("B", 2));
  ASSERT_TRUE(batch.Add("B", 1));
  LoadIndex(fb_, 2, batch);
  EXPECT_TRUE(IsamOK) << IsamError;
  EXPECT_EQ(Walk(2), (KeyList{{"B", 1}, {"B", 2}}));
}

}  // namespace
}  // namespace vorn::engine::testing
