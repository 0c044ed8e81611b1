// On-disk formats of the record engine. Every integer is little-endian and
// signed unless marked Word (unsigned 16-bit). Structures are encoded and
// decoded field by field; nothing is cast from or to raw bytes.
//
// DATA FILE — records of the fileblock's record length L (21..65520), record n
// at byte offset n * L (kept below 2^31). Record 0 is the header:
//
//   Offset Width Field
//   0      4     first free record: most recently deleted record, -1 when none
//   4      4     number of free (deleted) records
//   8      4     highest record number allocated so far
//   12     4     record length L
//   16     4     number of indexes (0..100)
//   20     1     in-use flag: 1 from the first change until a flush or close
//   21..L-1      zero
//
// Every record starts with its deleted-record link: 0 in an active record, the
// next deleted record (or -1 at the end) in a deleted one. Deleted records form
// a last-in, first-out chain starting at header offset 0.
//
// Variable-length record of V bytes (1..65520) = a chain of sections, one
// fixed-length record each:
//   head section:          [0, L-6)  record bytes 0..L-7 (the record's own first
//                                    4 bytes are 0, so the head reads as active)
//   continuation section:  [0]       1 (reads as deleted to a scan for heads)
//                          [1, L-6)  up to L-7 further record bytes
//   both:                  [L-6, L-4) Word: record bytes held in this section
//                          [L-4, L)   next section's record number, 0 = none
// Continuations are allocated (and written) from the last piece to the first,
// the head last.
//
// INDEX FILE — a sequence of rows of R bytes, R = sum of the page lengths of
// all indexes. Index k owns the slot at offset S(k) = sum of the page lengths
// of indexes 1..k-1 inside every row. Row 0 holds each index's key header at
// the start of its slot (the rest zero); row n >= 1 holds page n of every
// index, so page n of index k lies at n * R + S(k).
//
// Key header (26 bytes):
//   0      4     first free page (most recently freed), -1 when none
//   4      4     number of free pages
//   8      4     number of pages allocated (highest page number used)
//   12     4     page length P = 62 * KL + 564 for key length KL (1..30)
//   16     4     root page, 0 when the index is empty
//   20     1     duplicates allowed (1) or not (0)
//   21     1     filler
//   22     4     number of keys in the index
//
// Page (P bytes of slot; only the used part 6 + c * (KL + 9) is written):
//   0      2     Word: item count c (0..62)
//   2      4     leftmost child (page holding keys below item 1), 0 in a leaf
//   6      c * (KL + 9) items in ascending order:
//                  0  4     data reference (record number)
//                  4  4     child page (keys between this item and the next)
//                  8  KL+1  key as a length byte followed by KL bytes
//
// Free pages form a LIFO chain like deleted records: a free page's first 4
// bytes hold the next free page, -1 at the end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/little_endian.h"

namespace vorn::engine {

inline constexpr int kDataHeaderSize = 21;
inline constexpr int kInUseOffset = 20;
inline constexpr int kKeyHeaderSize = 26;
inline constexpr int kPageHeaderSize = 6;
inline constexpr int kSectionTrailer = 6;  // used-length Word + link
inline constexpr int kMaxTreeHeight = 8;
inline constexpr std::int64_t kMaxFileOffset = 0x7FFFFFFF;

struct DataHeader {
  std::int32_t firstFree = -1;
  std::int32_t freeCount = 0;
  std::int32_t highest = 0;
  std::int32_t recordLength = 0;
  std::int32_t indexCount = 0;
  std::uint8_t inUse = 0;
};
void EncodeDataHeader(const DataHeader& h, std::uint8_t out[kDataHeaderSize]);
DataHeader DecodeDataHeader(const std::uint8_t in[kDataHeaderSize]);

struct KeyHeader {
  std::int32_t firstFree = -1;
  std::int32_t freeCount = 0;
  std::int32_t pagesAllocated = 0;
  std::int32_t pageLength = 0;
  std::int32_t root = 0;
  bool allowDuplicates = false;
  std::int32_t keyCount = 0;
};
void EncodeKeyHeader(const KeyHeader& h, std::uint8_t out[kKeyHeaderSize]);
KeyHeader DecodeKeyHeader(const std::uint8_t in[kKeyHeaderSize]);

constexpr std::int32_t PageLength(int keyLength) { return 62 * keyLength + 564; }
constexpr int ItemSize(int keyLength) { return keyLength + 9; }

}  // namespace vorn::engine
