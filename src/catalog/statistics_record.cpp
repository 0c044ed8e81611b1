/*
 * Converts a StatisticsRecord to and from its fixed byte image, and keeps the running counters of
 * the three fileblocks. ApplyToTotals adds a record's count and sizes, or takes them away when the
 * sign is negative. Each add goes into the volume, archive or file block of a CatalogTotals, and a
 * file's contribution depends on whether it lies in an archive. ZeroCounters clears only the
 * counters, leaving the version and selector head as they were.
 */
#include "catalog/statistics_record.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace vorn::catalog {

namespace {

// Byte offsets within the image. Bytes not named here are never written and stay zero from the
// image's initialisation.
constexpr size_t kInUseAt = 4;
constexpr size_t kRecordCountAt = 5;
constexpr size_t kFoundCountAt = 9;
constexpr size_t kMemberCountAt = 13;
constexpr size_t kSizeTotalAt = 25;
constexpr size_t kCompressedTotalAt = 29;
constexpr size_t kUncompressedTotalAt = 33;
constexpr size_t kVersionAt = 46;
constexpr int kVersionCapacity = 12;
constexpr size_t kSelectorHeadAt = 59;

using Counter = int32_t StatisticsRecord::*;

// Adds to one counter without signed overflow: the totals are 32-bit fields
// that wrap. A missing block (a lone fileblock in a tool) counts nothing.
void Add(StatisticsRecord* block, Counter counter, int32_t amount, int sign) {
  if (block == nullptr) return;
  uint32_t change = static_cast<uint32_t>(amount);
  // A negative sign negates in unsigned arithmetic, so the addition below subtracts.
  if (sign < 0) change = 0u - change;
  // Wraps modulo 2^32: 0x7FFFFFFF plus 1 gives -2147483648 rather than undefined behaviour.
  block->*counter = static_cast<int32_t>(static_cast<uint32_t>(block->*counter) + change);
}

void AddVolume(const CatalogRecord& record, int sign, CatalogTotals totals) {
  Add(totals.volume, &StatisticsRecord::record_count, 1, sign);
  Add(totals.volume, &StatisticsRecord::size_total, record.size, sign);
}

void AddArchive(const CatalogRecord& record, int sign, CatalogTotals totals) {
  Add(totals.archive, &StatisticsRecord::record_count, 1, sign);
  Add(totals.archive, &StatisticsRecord::size_total, record.size, sign);
  // Each archive also counts as one entry found on the volume totals.
  Add(totals.volume, &StatisticsRecord::found_count, 1, sign);
}

void AddFile(const CatalogRecord& record, int sign, CatalogTotals totals) {
  Add(totals.file, &StatisticsRecord::record_count, 1, sign);
  Add(totals.file, &StatisticsRecord::size_total, record.size, sign);
  // A file with no archive name is found directly on the volume. A member counts towards its
  // archive's found count and the file member count, and its second_size and size go to the
  // archive's compressed and uncompressed totals.
  if (record.archive_name.empty()) {
    Add(totals.volume, &StatisticsRecord::found_count, 1, sign);
    return;
  }
  Add(totals.archive, &StatisticsRecord::found_count, 1, sign);
  Add(totals.file, &StatisticsRecord::member_count, 1, sign);
  Add(totals.archive, &StatisticsRecord::compressed_total, record.second_size, sign);
  Add(totals.archive, &StatisticsRecord::uncompressed_total, record.size, sign);
}

}  // namespace

StatisticsImage EncodeStatistics(const StatisticsRecord& statistics) {
  StatisticsImage image{};
  base::ByteWriter out(image);
  // The in-use byte is always written as 0.
  out.PutU8(kInUseAt, 0);
  out.PutI32(kRecordCountAt, statistics.record_count);
  out.PutI32(kFoundCountAt, statistics.found_count);
  out.PutI32(kMemberCountAt, statistics.member_count);
  out.PutI32(kSizeTotalAt, statistics.size_total);
  out.PutI32(kCompressedTotalAt, statistics.compressed_total);
  out.PutI32(kUncompressedTotalAt, statistics.uncompressed_total);
  // The version is stored length-prefixed within 12 bytes at its offset.
  out.PutLengthPrefixed(kVersionAt, kVersionCapacity, statistics.version);
  for (int i = 0; i < kSelectorHeadLength; ++i) image[kSelectorHeadAt + i] = statistics.selector_head[i];
  return image;
}

StatisticsRecord DecodeStatistics(std::span<const uint8_t> image) {
  const base::ByteReader in(image);
  StatisticsRecord statistics;
  // The in-use byte is not read back.
  statistics.record_count = in.I32(kRecordCountAt);
  statistics.found_count = in.I32(kFoundCountAt);
  statistics.member_count = in.I32(kMemberCountAt);
  statistics.size_total = in.I32(kSizeTotalAt);
  statistics.compressed_total = in.I32(kCompressedTotalAt);
  statistics.uncompressed_total = in.I32(kUncompressedTotalAt);
  statistics.version = in.LengthPrefixed(kVersionAt, kVersionCapacity);
  for (int i = 0; i < kSelectorHeadLength; ++i)
    statistics.selector_head[i] = in.U8(kSelectorHeadAt + i);
  return statistics;
}

void ZeroCounters(StatisticsRecord& statistics) {
  statistics.record_count = 0;
  statistics.found_count = 0;
  statistics.member_count = 0;
  statistics.size_total = 0;
  statistics.compressed_total = 0;
  statistics.uncompressed_total = 0;
}

void ApplyToTotals(RecordKind kind, const CatalogRecord& record, int sign, CatalogTotals totals) {
  // Records whose in-use flag is 0 change no totals, whatever the sign.
  if (record.in_use == 0) return;
  switch (kind) {
    case RecordKind::kVolume: AddVolume(record, sign, totals); break;
    case RecordKind::kArchive: AddArchive(record, sign, totals); break;
    case RecordKind::kFile: AddFile(record, sign, totals); break;
  }
}

}  // namespace vorn::catalog
