// Index-file access below the B-tree: page offsets, key headers, rows, and the
// free-page chain. Private to the engine.
#pragma once

#include <cstdint>

#include "catalog/engine/fileblock.h"

namespace vorn::engine {

// Offset of page `page` of index `index`: page * R + S(index).
std::int64_t PageOffset(const Fileblock& fb, int index, std::int32_t page);

// Writes index `index`'s key header into row 0.
int WriteKeyHeader(Fileblock& fb, int index, bool raw = false);

// Extends the index file with zero-filled rows until it has `rows` rows after
// row 0 (offsets stay below 2^31, else 10075). The zeros are written, so a
// page written into them later never needs new space on the disk.
int EnsureRows(Fileblock& fb, std::int32_t rows);
// The same without writing the zeros where the file grows: for a caller
// that writes its pages into the new rows at once, where a full disk shows.
int GrowRows(Fileblock& fb, std::int32_t rows);

// Takes a page off the free chain (checked: 10170) or allocates a new number.
int AllocatePage(Fileblock& fb, int index, std::int32_t& page);
// Puts a page on the free chain and drops its buffer.
int FreePage(Fileblock& fb, int index, std::int32_t page);

// Whether `page` is a page number the index has allocated.
inline bool IsPageNumber(const IndexDescriptor& d, std::int32_t page) {
  return page >= 1 && page <= d.header.pagesAllocated;
}

}  // namespace vorn::engine
