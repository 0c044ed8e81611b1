// ARC and PAK reader. The archive is a chain of headers, each followed by its
// member's data; a header of type 0 ends it. PAK adds subdirectory headers
// (type 30 opens a level, 31 closes it) and information headers that are
// skipped.
#include "cataloging/archives/arc_reader.h"

#include <vector>

#include "base/byte_reader.h"
#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

using base::ByteReader;

namespace {

// Member header (types 2 and up; also 30 and the skipped types):
//
//   0    1    2                 15      19    21    23    25      29
//   +----+----+-----------------+-------+-----+-----+-----+-------+
//   | 1A |type| name, 0-ended   | csize |date |time | CRC | usize |
//   +----+----+-----------------+-------+-----+-----+-----+-------+
//
// Type 1 is the oldest form: the same header without the uncompressed size,
// 25 bytes long; its data is stored, so both sizes are the same.
// Type 31 (end of a subdirectory) is the two bytes 1A 1F alone.
constexpr uint8_t kMarker = 0x1A;
constexpr size_t kHeaderSize = 29;
constexpr size_t kOldHeaderSize = 25;
constexpr size_t kEndOfLevelSize = 2;
constexpr size_t kName = 2;
constexpr size_t kNameSize = 13;
constexpr size_t kCompressed = 15;
constexpr size_t kDate = 19;
constexpr size_t kTime = 21;
constexpr size_t kUncompressed = 25;

constexpr uint8_t kEndType = 0;
constexpr uint8_t kOldType = 1;
constexpr uint8_t kLastMemberType = 19;
constexpr uint8_t kSubdirectoryType = 30;
constexpr uint8_t kEndOfSubdirectoryType = 31;
constexpr int kMaxLevels = 20;

class ArcReader : public ArchiveReader {
 public:
  explicit ArcReader(ByteSource& source) : source_(source) {}
  StepResult Next(MemberEntry& entry) override;

 private:
  ByteSource& source_;
  uint64_t position_ = 0;
  int open_levels_ = 0;
  std::vector<uint8_t> buffer_;
};

StepResult ArcReader::Next(MemberEntry& entry) {
  for (;;) {
    size_t got = ReadBlock(source_, position_, kHeaderSize, buffer_);
    ByteReader header(buffer_);
    if (got < 2 || header.U8(0) != kMarker) return StepResult::kError;
    uint8_t type = header.U8(1);
    if (type == kEndType) return StepResult::kEnd;
    if (type == kEndOfSubdirectoryType) {
      if (open_levels_ > 0) --open_levels_;
      position_ += kEndOfLevelSize;
      continue;
    }
    size_t header_size = type == kOldType ? kOldHeaderSize : kHeaderSize;
    if (got < header_size) return StepResult::kError;
    if (type == kSubdirectoryType) {
      if (open_levels_ == kMaxLevels) return StepResult::kError;
      ++open_levels_;
      position_ += kHeaderSize;
      continue;
    }
    uint32_t compressed = header.U32(kCompressed);
    position_ += header_size + compressed;
    if (type > kLastMemberType) continue;
    entry.name = CutName(header.ZeroEnded(kName, kNameSize));
    entry.compressed_size = compressed;
    entry.uncompressed_size = type == kOldType ? compressed : header.U32(kUncompressed);
    SetDosStamp(entry, header.U16(kDate), header.U16(kTime));
    return StepResult::kMember;
  }
}

}  // namespace

std::unique_ptr<ArchiveReader> MakeArcReader(ByteSource& source) {
  return std::make_unique<ArcReader>(source);
}

}  // namespace vorn::archives
