// LBR reader. A library is a sequence of 128-byte sectors that starts with
// its directory of 32-byte entries; the first entry describes the directory
// itself. Members are stored whole, so a member's size is its length in
// sectors.
#include "cataloging/archives/lbr_reader.h"

#include <vector>

#include "base/byte_reader.h"
#include "cataloging/archives/byte_source.h"
#include "base/day_number.h"
#include "base/text.h"

namespace vorn::archives {

using base::ByteReader;

namespace {

// Directory entry:
//
//   0    1          9     12    14    16    18    20    22    24    26       32
//   +----+----------+-----+-----+-----+-----+-----+-----+-----+-----+--------+
//   |stat| name     | ext |index| len | CRC |cdate|mdate|ctime|mtime|(unused)|
//   +----+----------+-----+-----+-----+-----+-----+-----+-----+-----+--------+
//
// status 0 active, 0xFE deleted, 0xFF unused; name and extension blank-padded;
// index = first sector, len = sectors; dates count days from 1 = 1 January
// 1978; times are DOS times.
constexpr size_t kEntrySize = 32;
constexpr size_t kEntriesPerSector = 4;
constexpr uint32_t kSectorSize = 128;
constexpr size_t kStatus = 0;
constexpr size_t kName = 1;
constexpr size_t kNameSize = 8;
constexpr size_t kExtension = 9;
constexpr size_t kExtensionSize = 3;
constexpr size_t kLength = 14;
constexpr size_t kChangeDate = 20;
constexpr size_t kChangeTime = 24;
constexpr uint8_t kActive = 0;

class LbrReader : public ArchiveReader {
 public:
  explicit LbrReader(ByteSource& source) : source_(source) {}
  StepResult Next(MemberEntry& entry) override;

 private:
  ByteSource& source_;
  uint64_t entries_ = 1;  // known once the directory's own entry is read
  uint64_t next_entry_ = 0;
  std::vector<uint8_t> buffer_;
};

StepResult LbrReader::Next(MemberEntry& entry) {
  for (;;) {
    if (next_entry_ >= entries_) return StepResult::kEnd;
    uint64_t index = next_entry_++;
    if (ReadBlock(source_, index * kEntrySize, kEntrySize, buffer_) != kEntrySize)
      return StepResult::kError;
    ByteReader record(buffer_);
    if (index == 0) {
      entries_ = uint64_t{record.U16(kLength)} * kEntriesPerSector;
      continue;
    }
    if (record.U8(kStatus) != kActive) continue;
    std::string name(base::TrimBlanks(record.Sub(kName, kNameSize).Text()));
    std::string extension(base::TrimBlanks(record.Sub(kExtension, kExtensionSize).Text()));
    if (!extension.empty()) name += "." + extension;
    entry.name = CutName(name);
    uint32_t size = uint32_t{record.U16(kLength)} * kSectorSize;
    entry.uncompressed_size = size;
    entry.compressed_size = size;
    uint16_t days = record.U16(kChangeDate);
    // Day 1 is 1 January 1978; 0 means the member carries no date.
    entry.date = days == 0 ? base::kNoDate : base::DayNumber(1978, 1, 1) + days - 1;
    entry.time = base::DosTimeToSeconds(record.U16(kChangeTime));
    return StepResult::kMember;
  }
}

}  // namespace

std::unique_ptr<ArchiveReader> MakeLbrReader(ByteSource& source) {
  return std::make_unique<LbrReader>(source);
}

}  // namespace vorn::archives
