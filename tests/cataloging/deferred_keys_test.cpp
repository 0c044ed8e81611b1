// Records added with their keys held back: whether the keys go in batch by
// batch or, when no batch has room, one record at a time, the indexes end
// as adding each record with all its keys leaves them.
#include <gtest/gtest.h>

#include "catalog/engine/key_batch.h"
#include "cataloging/deferred_keys.h"
#include "cataloging_test_support.h"

namespace vorn::cataloging::testing {
namespace {

class DeferredKeysTest : public CatalogingTest {
 public:
  void TearDown() override {
    engine::SetKeyBatchLimit(engine::kDefaultKeyBatchLimit);
    CatalogingTest::TearDown();
  }
};

TEST_F(DeferredKeysTest, IndexesEndAsWithOneRecordAtATime) {
  struct Case {
    const char* what;
    size_t batch_records;
    size_t key_batch_limit;
  };
  const Case cases[] = {{"batches of three", 3, engine::kDefaultKeyBatchLimit},
                        {"no room in any batch", 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SetKeyBatchLimit(c.key_batch_limit);
    RunErrors errors;
    DeferredKeys keys(catalog.files, errors, c.batch_records);
    for (int i = 0; i < 10; ++i) {
      catalog::CatalogRecord record = catalog::BlankRecord();
      record.in_use = 1;
      record.name = "F" + std::to_string(9 - i) + ".TXT";
      record.category = i % 2 ? "ODD" : "";
      record.size = 100 * i;
      record.volume_name = c.batch_records == 3 ? "BATCHED" : "ONEBYONE";
      record.directory = "A:\\";
      int32_t ref = 0;
      ASSERT_TRUE(keys.Add(record, ref));
    }
    ASSERT_TRUE(keys.Finish());
    EXPECT_FALSE(errors.Any());
    ExpectIndexesMatchRecords(catalog.files);
  }
  EXPECT_EQ(AllRecords(catalog.files).size(), 20u);
  EXPECT_EQ(catalog.files.statistics().record_count, 20);
}

}  // namespace
}  // namespace vorn::cataloging::testing
