// Long random sequences of key operations checked against an ordered set,
// with the tree rules checked on the files after each batch. The number of
// operations can be raised with VORN_ENGINE_PROPERTY_OPS.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <set>

#include "catalog/engine/isam.h"
#include "engine/engine_fixture.h"
#include "engine/format_reader.h"

namespace vorn::engine::testing {
namespace {

using Item = std::pair<std::string, std::int32_t>;

// The expected side of one index and its cursor.
struct Model {
  // When true, equal keys with different refs are separate items and After, AtOrAfter and Contains
  // compare whole (key, ref) pairs; when false, they compare the key alone.
  bool duplicates;
  std::set<Item> items;
  // Set to false by each add or delete that changes the set, and back to true by each cursor step,
  // find or clear.
  bool valid = true;
  // Next starts at the first item and prev at the last only while both `cleared` and `valid` hold;
  // otherwise the model continues from `last`.
  bool cleared = true;
  // The item the cursor last returned or found. Step also passes its key and ref in as NextKey's
  // and PrevKey's arguments.
  Item last{"", 0};

  // First item after `x` (for a unique index: after x's key).
  std::set<Item>::iterator After(const Item& x) {
    // At most one item per key exists in a unique index, so pairing the key with INT32_MAX skips
    // it whatever its ref: After({"AB", 3}) passes {"AB", 40}.
    return items.upper_bound(duplicates ? x : Item{x.first, INT32_MAX});
  }
  std::set<Item>::iterator AtOrAfter(const Item& x) {
    // With INT32_MIN the bound lands on the key's first item whatever its ref.
    return items.lower_bound(duplicates ? x : Item{x.first, INT32_MIN});
  }
  bool Contains(const Item& x) {
    auto it = AtOrAfter(x);
    // A unique index counts a key as present under any ref, which is what AddKey reports as a
    // duplicate.
    return it != items.end() && it->first == x.first && (!duplicates || it->second == x.second);
  }
};

long OperationCount() {
  const char* env = std::getenv("VORN_ENGINE_PROPERTY_OPS");
  // A value that atol cannot read gives 0, so the test then runs no random operations.
  return env ? std::atol(env) : 6000;
}

class IndexPropertyTest : public EngineTest {
 protected:
  std::string RandomKey() {
    // Five letters and lengths 1..12 make repeated keys, and so duplicate adds and successful
    // finds, frequent.
    static const char kAlphabet[] = "ABCDE";
    std::string k(1 + rng_() % 12, 'A');
    for (char& c : k) c = kAlphabet[rng_() % 5];
    return k;
  }

  // One random operation, with weights out of ten of 3 add, 2 delete, 2 next, 2 prev and 1
  // find-or-clear. Its error code and result are checked against the model, then UsedKeys against
  // the model's size.
  void Step(Fileblock* fb, int index, Model& m) {
    std::int32_t ref = m.last.second;
    std::string key = m.last.first;
    switch (rng_() % 10) {
      case 0: case 1: case 2: {  // add
        // Refs lie in 0..49, so exact (key, ref) repeats also occur on the duplicate index.
        Item x{RandomKey(), static_cast<std::int32_t>(rng_() % 50)};
        bool present = m.Contains(x);
        AddKey(fb, index, x.second, x.first);
        ASSERT_EQ(IsamError, present ? kIsamDuplicateKey : 0);
        if (!present) {
          m.items.insert(x);
          m.valid = false;
        }
        break;
      }
      case 3: case 4: {  // delete a present item, now and then a missing one
        Item x{RandomKey(), static_cast<std::int32_t>(rng_() % 50)};
        // Three deletions in four pick an existing item; the rest keep the random item, which is
        // usually missing.
        if (!m.items.empty() && rng_() % 4 != 0) {
          auto it = m.items.begin();
          std::advance(it, rng_() % m.items.size());
          x = *it;
        }
        bool present = m.Contains(x);
        // A unique index matched on the key alone, so the stored ref replaces the random one
        // before DeleteKey.
        if (present && !m.duplicates) x.second = m.AtOrAfter(x)->second;
        DeleteKey(fb, index, x.second, x.first);
        ASSERT_EQ(IsamError, present ? 0 : kIsamDeleteKeyNotFound);
        if (present) {
          m.items.erase(m.AtOrAfter(x));
          m.valid = false;
        }
        break;
      }
      case 5: case 6: {  // next
        auto it = (m.valid && m.cleared) ? m.items.begin() : m.After(m.last);
        NextKey(fb, index, ref, key);
        if (it == m.items.end()) {
          ASSERT_EQ(IsamError, kIsamNoNextKey);
          m.cleared = true;
        } else {
          ASSERT_TRUE(IsamOK) << IsamError;
          ASSERT_EQ(Item(key, ref), *it);
          m.last = *it;
          m.cleared = false;
        }
        m.valid = true;
        break;
      }
      case 7: case 8: {  // prev
        // AtOrAfter(last) stepped back once gives the item before `last`; from end() it gives the
        // largest item.
        auto it = (m.valid && m.cleared) ? m.items.end() : m.AtOrAfter(m.last);
        PrevKey(fb, index, ref, key);
        if (it == m.items.begin()) {
          ASSERT_EQ(IsamError, kIsamNoPrevKey);
          m.cleared = true;
        } else {
          --it;
          ASSERT_TRUE(IsamOK) << IsamError;
          ASSERT_EQ(Item(key, ref), *it);
          m.last = *it;
          m.cleared = false;
        }
        m.valid = true;
        break;
      }
      default: {  // find, or clear the cursor
        if (rng_() % 2) {
          ClearKey(fb, index);
          m.cleared = m.valid = true;
          break;
        }
        std::string k = RandomKey();
        // Finding a key is expected to yield its lowest ref.
        auto it = m.AtOrAfter(Item{k, INT32_MIN});
        std::int32_t found = -1;
        FindKey(fb, index, k, found);
        if (it == m.items.end() || it->first != k) {
          ASSERT_EQ(IsamError, kIsamKeyNotFound);
          // Clearing after a miss puts engine and model in the same known cursor state.
          ClearKey(fb, index);
          m.cleared = m.valid = true;
        } else {
          ASSERT_TRUE(IsamOK) << IsamError;
          ASSERT_EQ(found, it->second);
          m.last = *it;
          m.cleared = false;
          m.valid = true;
        }
      }
    }
    ASSERT_EQ(UsedKeys(fb, index), static_cast<std::int32_t>(m.items.size()));
  }

  // Each index k is compared with models[k - 1]: CheckTree must pass and the on-file key order
  // must equal the set's order.
  void CheckFiles(Fileblock* fb, Model* models) {
    FlushFileblock(fb);
    ASSERT_TRUE(IsamOK) << IsamError;
    RawIndexFile ix(IndexPath(), 2);
    for (int k = 1; k <= 2; ++k) {
      ASSERT_EQ(ix.CheckTree(k), "") << "index " << k;
      auto keys = ix.Keys(k);
      ASSERT_TRUE(std::equal(keys.begin(), keys.end(), models[k - 1].items.begin(),
                             models[k - 1].items.end()));
    }
  }

  // A fixed seed makes every run repeat the same sequence.
  std::mt19937 rng_{20240611};
};

TEST_F(IndexPropertyTest, RandomOperationsAgreeWithAnOrderedSet) {
  // A small pool, so that pages are evicted and read back all the time.
  ExitEngine();
  InitEngine(0, FreeHeap() - 12 * kPageBufferCost);
  ASSERT_TRUE(IsamOK);
  Fileblock* fb = Make(112, {{12, true}, {12, false}});
  // Index 1 was made with duplicates and index 2 without, matching these models' flags.
  Model models[2] = {Model{true, {}}, Model{false, {}}};
  const long total = OperationCount();
  for (long done = 0; done < total;) {
    for (int i = 0; i < 500 && done < total; ++i, ++done) {
      int index = 1 + static_cast<int>(rng_() % 2);
      Step(fb, index, models[index - 1]);
      // A failed ASSERT inside Step returns only from Step, so the loop has to stop here itself.
      if (HasFatalFailure()) return;
    }
    CheckFiles(fb, models);
    if (HasFatalFailure()) return;
  }
  // Everything out again: the trees shrink back to empty.
  for (int k = 1; k <= 2; ++k)
    for (const auto& [key, ref] : models[k - 1].items) {
      DeleteKey(fb, k, ref, key);
      ASSERT_TRUE(IsamOK) << IsamError;
    }
  for (auto& m : models) m.items.clear();
  // With both sets empty, this requires both trees to pass CheckTree and to hold no keys.
  CheckFiles(fb, models);
}

}  // namespace
}  // namespace vorn::engine::testing
