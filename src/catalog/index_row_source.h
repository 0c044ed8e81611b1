// The rows of one index of a catalog fileblock between a low and a high key
// (both included), as a row source for the window kit's scrolling list: a
// row is an index entry, its key and record reference (Row::key and
// Row::number). The source walks keys only; it never reads a record, so
// a list over it reads the records of the rows it shows and no others (the
// caller's filter or renderer reads them).
//
// Each move first finds its starting entry again by key and reference, so
// moves in either direction may follow each other, other code may walk the
// same index in between, and an entry that was deleted since is passed
// over. The scroll position comes from the engine's estimates
// (KeyPosition, KeyAtPosition), scaled to the key range.
//
// An empty range ends First, Last and RowAt with kEnd and Error() 6003;
// an engine failure gives kError with the engine's IsamError.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/catalog_fileblock.h"
#include "kit/row_source.h"

namespace vorn::catalog {

// Error of a key range without entries.
constexpr int kNoRowsInRange = 6003;

class IndexRowSource : public kit::RowSource {
 public:
  IndexRowSource(CatalogFileblock& fileblock, int index, std::string low, std::string high);

  kit::RowStep First(kit::Row& row) override;
  kit::RowStep Last(kit::Row& row) override;
  kit::RowStep Next(kit::Row& row) override;
  kit::RowStep Prev(kit::Row& row) override;
  kit::RowStep Seek(kit::Row& row) override;
  bool HasPositions() const override { return true; }
  int32_t PositionOf(const kit::Row& row, int32_t scale) override;
  kit::RowStep RowAt(int32_t position, int32_t scale, kit::Row& row) override;
  int Error() const override { return error_; }

 private:
  kit::RowStep Entry(const std::string& key, int32_t ref, kit::Row& row);
  kit::RowStep Failed();
  kit::RowStep Empty();
  kit::RowStep Step(kit::Row& row, bool forward);
  bool FindEntry(std::string& key, int32_t& ref, int direction);
  bool RangePositions(int32_t* low, int32_t* high);

  CatalogFileblock& fileblock_;
  int index_;
  std::string low_;
  std::string high_;
  int error_ = 0;
};

}  // namespace vorn::catalog
