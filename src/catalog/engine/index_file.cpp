/*
 * Index pages are placed in the file as a grid of rows, with each index owning one slot in every
 * row. The key headers sit in row 0 and pages fill rows 1 and up. The file grows by whole rows,
 * either written as zeros or only extended. Each index keeps its own chain of free pages, linked
 * through the first four bytes of each free page, with the chain's head and length held in its key
 * header. Allocating or freeing a page changes only the header in memory and sets headerChanged;
 * WriteKeyHeader writes the header out and clears the flag.
 */
#include "catalog/engine/index_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "catalog/engine/engine_state.h"
#include "catalog/engine/file_io.h"
#include "catalog/engine/page_pool.h"

namespace vorn::engine {

// Row `page` holds page `page` of every index, each at its index's slot; the same slot in row 0 is
// the key header, so page numbers start at 1.
std::int64_t PageOffset(const Fileblock& fb, int index, std::int32_t page) {
  return static_cast<std::int64_t>(page) * fb.rowLength +
         fb.indexes[static_cast<std::size_t>(index - 1)].slotOffset;
}

int WriteKeyHeader(Fileblock& fb, int index, bool raw) {
  IndexDescriptor& d = fb.Index(index);
  std::uint8_t bytes[kKeyHeaderSize];
  EncodeKeyHeader(d.header, bytes);
  int code = 0;
  // The raw path calls pwrite directly, skipping the engine's file-I/O layer; a short or failed
  // write counts as a full disk.
  if (raw) {
    if (::pwrite(fb.indexFd, bytes, sizeof bytes, d.slotOffset) != sizeof bytes)
      code = kIsamDiskFull;
  } else {
    code = CurrentFileIo().Write(fb.indexFd, d.slotOffset, bytes, sizeof bytes);
  }
  // After a failed write the flag stays set, so the header is still marked as needing a write.
  if (code == 0) d.headerChanged = false;
  return code;
}

// Zero rows are written as many whole rows at a time as fit in this many
// bytes (a row holds at most 100 pages of 2,424 bytes).
constexpr std::int64_t kZeroBytes = 1 << 20;

int EnsureRows(Fileblock& fb, std::int32_t rows) {
  static const std::uint8_t kZeros[kZeroBytes] = {};
  while (fb.rows < rows) {
    // New rows begin after row fb.rows; row 0 holds the headers, so row r starts at r * rowLength.
    const std::int64_t start = static_cast<std::int64_t>(fb.rows + 1) * fb.rowLength;
    // With the largest row, 242,400 bytes, one write covers at most 4 rows (1,048,576 / 242,400 =
    // 4.3).
    std::int64_t count = std::min<std::int64_t>(rows - fb.rows, kZeroBytes / fb.rowLength);
    count = std::min(count, (kMaxFileOffset + 1 - start) / fb.rowLength);
    if (count < 1) return kIsamDiskFull;  // the next row would pass the offset limit
    const auto bytes = static_cast<std::size_t>(count * fb.rowLength);
    if (int code = CurrentFileIo().Write(fb.indexFd, start, kZeros, bytes)) return code;
    fb.rows += static_cast<std::int32_t>(count);
  }
  return 0;
}

int GrowRows(Fileblock& fb, std::int32_t rows) {
  if (fb.rows >= rows) return 0;
  const std::int64_t start = static_cast<std::int64_t>(fb.rows + 1) * fb.rowLength;
  const std::int64_t end = (static_cast<std::int64_t>(rows) + 1) * fb.rowLength;
  // end - 1 is the last byte of the last new row, and it must not pass kMaxFileOffset.
  if (end - 1 > kMaxFileOffset) return kIsamDiskFull;
  if (int code = CurrentFileIo().Extend(fb.indexFd, start, end - start)) return code;
  fb.rows = rows;
  return 0;
}

int AllocatePage(Fileblock& fb, int index, std::int32_t& page) {
  IndexDescriptor& d = fb.Index(index);
  KeyHeader& h = d.header;
  // The chain is empty, so the page gets the next new number, one past pagesAllocated, once a row
  // for it exists.
  if (h.firstFree == -1) {
    int code = EnsureRows(fb, h.pagesAllocated + 1);
    if (code) return code;
    page = ++h.pagesAllocated;
  } else {
    std::int32_t f = h.firstFree;
    if (!IsPageNumber(d, f) || h.freeCount < 1) return kIsamChainCorrupt;
    std::uint8_t link[4];
    int code = CurrentFileIo().Read(fb.indexFd, PageOffset(fb, index, f), link, 4);
    if (code) return code;
    std::int32_t next = base::LoadI32(link);
    // The link read from the page must be -1, the chain's end, or another allocated page; a page
    // linking to itself is refused.
    if (next == f || (next != -1 && !IsPageNumber(d, next))) return kIsamChainCorrupt;
    h.firstFree = next;
    --h.freeCount;
    page = f;
  }
  // Only the header in memory changes here; it reaches the disk through WriteKeyHeader.
  d.headerChanged = true;
  return 0;
}

int FreePage(Fileblock& fb, int index, std::int32_t page) {
  IndexDescriptor& d = fb.Index(index);
  // Any pooled copy of the page is dropped before the page's first four bytes become the link to
  // the old chain head.
  Engine().pool->DropPage(fb, index, page);
  std::uint8_t link[4];
  base::StoreI32(link, d.header.firstFree);
  int code = CurrentFileIo().Write(fb.indexFd, PageOffset(fb, index, page), link, 4);
  if (code) return code;
  // The header changes only after the link is on disk, so a failed write leaves the chain as it
  // was.
  d.header.firstFree = page;
  ++d.header.freeCount;
  d.headerChanged = true;
  return 0;
}

}  // namespace vorn::engine
