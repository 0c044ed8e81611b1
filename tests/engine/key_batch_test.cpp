// Key batches: the order they sort to is the order of an index, repeated
// keys of an index without duplicates, and the memory limit.
#include "catalog/engine/key_batch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "catalog/engine/isam.h"
#include "engine/engine_fixture.h"

namespace vorn::engine::testing {
namespace {

using Pairs = std::vector<std::pair<std::string, std::int32_t>>;

class LimitScope {
 public:
  explicit LimitScope(std::size_t bytes) { SetKeyBatchLimit(bytes); }
  ~LimitScope() { SetKeyBatchLimit(kDefaultKeyBatchLimit); }
};

Pairs Contents(const KeyBatch& batch) {
  Pairs pairs;
  for (std::size_t i = 0; i < batch.size(); ++i) pairs.emplace_back(batch.Key(i), batch.Ref(i));
  return pairs;
}

// Keys that differ late, by a zero byte, by high bytes, only beyond the 8
// bytes of the sort prefix or only beyond the 30 bytes an index keeps, large
// groups of equal prefixes, plus random keys over a small alphabet with long
// shared beginnings.
Pairs Awkward() {
  using namespace std::string_literals;
  Pairs pairs = {{"", 7},
                 {"A", 3},
                 {"A\0"s, 2},
                 {"A\x01", 1},
                 {"AB", 9},
                 {"A", 1},
                 {"\x80", 4},
                 {"\xff", 5},
                 {"Z", 6},
                 {"ABCDEFGH", 8},
                 {"ABCDEFGHA", 2},
                 {"ABCDEFGG\xff", 3},
                 {"ABCDEFGH\0"s, 4},
                 {std::string(30, 'Q'), 12},
                 {std::string(30, 'Q') + "TAIL", 11}};
  std::mt19937 random(7);
  // Large groups that agree on the 8 bytes of the prefix: one key repeated
  // out of record order, and keys of at most 8 bytes told apart only by
  // their length.
  for (int n = 0; n < 200; ++n) {
    pairs.emplace_back("VOLUME", 1000 - n);
    pairs.emplace_back(n % 2 ? "ABCDEFG\0"s : "ABCDEFG", static_cast<std::int32_t>(500 + random() % 100));
  }
  const std::string alphabet("AB\x80\0"s);
  for (int n = 0; n < 2000; ++n) {
    std::string key = "COMMONPREFIX";
    key.resize(random() % 14);
    for (std::size_t n = random() % 20; n > 0; --n) key += alphabet[random() % alphabet.size()];
    pairs.emplace_back(key, static_cast<std::int32_t>(100 + random() % 50));
  }
  return pairs;
}

class KeyBatchTest : public EngineTest {};

TEST_F(KeyBatchTest, SortsAsAnIndexWithDuplicatesOrdersItsItems) {
  const Pairs pairs = Awkward();
  Fileblock* fb = Make(112, {{30, true}});
  KeyBatch batch;
  for (const auto& [key, ref] : pairs) {
    ASSERT_TRUE(batch.Add(key, ref));
    AddKey(fb, 1, ref, key);
    if (!IsamOK) {
      ASSERT_EQ(IsamError, kIsamDuplicateKey) << "only identical pairs are refused";
    }
  }
  batch.Sort();

  Pairs walked;
  std::int32_t ref = 0;
  std::string key;
  ClearKey(fb, 1);
  for (NextKey(fb, 1, ref, key); IsamOK; NextKey(fb, 1, ref, key)) walked.emplace_back(key, ref);
  CloseFileblock(fb);
  // The index keeps one item of identical pairs; the batch keeps them all.
  Pairs sorted = Contents(batch);
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(sorted, walked);
  EXPECT_EQ(batch.size(), pairs.size());
}

TEST_F(KeyBatchTest, RepeatedKeysKeepTheLowestRecordNumber) {
  KeyBatch batch;
  const std::string longKey(30, 'L');
  for (auto [key, ref] : Pairs{{"B", 5}, {"A", 9}, {"A", 3}, {"B", 1}, {"C", 2}, {"A", 4},
                               {longKey + "1", 20}, {longKey + "2", 21}, {"", 8}, {"", 6}})
    ASSERT_TRUE(batch.Add(key, ref));
  batch.Sort();
  std::vector<std::int32_t> dropped = {99};
  batch.DropRepeatedKeys(dropped);
  EXPECT_EQ(Contents(batch), (Pairs{{"", 6}, {"A", 3}, {"B", 1}, {"C", 2}, {longKey, 20}}));
  EXPECT_EQ(dropped, (std::vector<std::int32_t>{99, 8, 4, 9, 5, 21}));
}

TEST_F(KeyBatchTest, StaysWithinItsLimitAndGivesTheMemoryBack) {
  const std::int64_t before = FreeHeap();
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  for (std::size_t limit : {std::size_t{0}, page, 3 * page, 40 * page}) {
    SCOPED_TRACE(limit);
    LimitScope scope(limit);
    {
      KeyBatch batch;
      std::int32_t ref = 1;
      while (batch.Add("KEY" + std::to_string(ref), ref)) ++ref;
      const std::size_t held = batch.size();
      EXPECT_EQ(held, static_cast<std::size_t>(ref - 1));
      if (limit > 2 * page) {
        EXPECT_GT(held * 24, limit / 2) << "the batch fills most of its room";
      }
      EXPECT_LE(before - FreeHeap(), static_cast<std::int64_t>(limit));
      // A refused pair leaves the batch as it was.
      EXPECT_FALSE(batch.Add("KEY" + std::to_string(ref), ref));
      EXPECT_EQ(batch.size(), held);
      batch.Sort();
      for (std::size_t i = 1; i < batch.size(); ++i) EXPECT_LT(batch.Key(i - 1), batch.Key(i));
    }
    EXPECT_EQ(FreeHeap(), before);
  }
}

TEST_F(KeyBatchTest, ReservedRoomIsTakenAtOnceAndOnlyWithinTheLimit) {
  LimitScope scope(std::size_t{100} << 10);
  const std::int64_t before = FreeHeap();
  KeyBatch batch;
  EXPECT_FALSE(batch.Reserve(5000, 5000 * 11)) << "beyond the limit";
  EXPECT_EQ(FreeHeap(), before);
  ASSERT_TRUE(batch.Reserve(2000, 2000 * 11));
  const std::int64_t reserved = before - FreeHeap();
  EXPECT_GE(reserved, 2000 * 11);
  for (std::int32_t ref = 0; ref < 2000; ++ref) ASSERT_TRUE(batch.Add(std::to_string(1000000000 + ref), ref));
  EXPECT_EQ(before - FreeHeap(), reserved) << "the batch did not grow again";
}

}  // namespace
}  // namespace vorn::engine::testing
