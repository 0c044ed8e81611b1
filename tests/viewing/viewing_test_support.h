// A catalog in a temporary folder for the list tests, with records added
// through the catalog layer and counted into the statistics.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_test_support.h"
#include "catalog/keys.h"

namespace vorn::viewing::testing {

class ListCatalog : public catalog::testing::FolderCatalog {
 protected:
  int32_t Add(const catalog::CatalogRecord& record) {
    catalog::CatalogFileblock& fileblock = catalog.Fileblock(static_cast<catalog::RecordKind>(record.kind));
    int32_t ref = 0;
    EXPECT_TRUE(fileblock.AddRecord(record, ref)) << record.name;
    fileblock.AddToTotals(record);
    if (record.IsVolume()) catalog.volume_list.Insert(fileblock.BuildKey(record, catalog::kNameIndex));
    return ref;
  }

  // The records the viewer's key range of the user index reaches (above the
  // empty key), in order.
  static std::vector<catalog::CatalogRecord> UserIndexRecords(catalog::CatalogFileblock& fileblock) {
    std::vector<catalog::CatalogRecord> records;
    std::string key(1, '\0');
    int32_t ref = 0;
    const std::string high(30, '\xFF');
    bool found = fileblock.SearchKey(catalog::kUserIndex, key, ref);
    while (found && key <= high) {
      catalog::CatalogRecord record;
      EXPECT_TRUE(fileblock.ReadRecord(ref, record));
      records.push_back(record);
      found = fileblock.NextKey(catalog::kUserIndex, ref, key);
    }
    return records;
  }
};

}  // namespace vorn::viewing::testing
