// The statistics record: record 2 of every catalog data file, holding the
// running totals shown on the status screen, the version and the start of
// the fileblock's view-selector block (with the sequence letters).
//
//   offset width  volume file          archive file          file file
//      0     4    0                    0                     0
//      4     1    0 (in-use flag)      0                     0
//      5     4    volume records       archive records       file records
//      9     4    files on volumes     archive members       0
//     13     4    0                    0                     member records
//     17     8    0                    0                     0
//     25     4    bytes in use         archive file sizes    file sizes
//     29     4    0                    compressed sizes      0
//     33     4    0                    uncompressed sizes    0
//     37     9    0                    0                     0
//     46    13    version "3.73" (string[12])
//     59    53    bytes 0-52 of the view-selector block: bytes 62-70 are
//                 the sequence letters (string[8])
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "catalog/catalog_record.h"

namespace vorn::catalog {

constexpr int kStatisticsLength = 112;
constexpr int kStatisticsRecordNumber = 2;
constexpr int kSelectorHeadLength = 53;  // selector bytes kept in the record
inline constexpr const char* kCatalogVersion = "3.73";

struct StatisticsRecord {
  int32_t record_count = 0;        // offset 5
  int32_t found_count = 0;         // offset 9
  int32_t member_count = 0;        // offset 13
  int32_t size_total = 0;          // offset 25
  int32_t compressed_total = 0;    // offset 29
  int32_t uncompressed_total = 0;  // offset 33
  std::string version;             // offset 46
  std::array<uint8_t, kSelectorHeadLength> selector_head{};  // offset 59

  bool operator==(const StatisticsRecord&) const = default;
};

using StatisticsImage = std::array<uint8_t, kStatisticsLength>;

StatisticsImage EncodeStatistics(const StatisticsRecord& statistics);
StatisticsRecord DecodeStatistics(std::span<const uint8_t> image);

// Zeroes the counters (offsets 5 to 36), keeping version and selector bytes.
void ZeroCounters(StatisticsRecord& statistics);

// The statistics records of the three data files of one catalog.
struct CatalogTotals {
  StatisticsRecord* volume = nullptr;
  StatisticsRecord* archive = nullptr;
  StatisticsRecord* file = nullptr;
};

// Adds (sign +1) or subtracts (sign -1) one record of the given fileblock
// kind to the counters: a volume adds to the volume totals; an archive to
// the archive totals and the volume's file count; a file to the file totals
// and either, as a member, the archive's member figures or, as a plain
// file, the volume's file count. Records whose in-use flag is 0 count for
// nothing. The totals wrap around like the 32-bit fields they are.
void ApplyToTotals(RecordKind kind, const CatalogRecord& record, int sign, CatalogTotals totals);

}  // namespace vorn::catalog
