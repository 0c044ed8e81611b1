// ZIP reader. The members are listed from the central directory near the end
// of the archive. The directory is found by walking the local headers from the
// start of the file; when that walk cannot reach it (sizes written after the
// data by a streaming writer, a self-extractor stub in front, ZIP64 sizes) the
// end-of-central-directory record at the end of the file tells where it is.
#include "cataloging/archives/zip_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/byte_reader.h"
#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

using base::ByteReader;

namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;      // "PK\3\4"
constexpr uint32_t kCentralSignature = 0x02014B50;    // "PK\1\2"
constexpr uint32_t kEndSignature = 0x06054B50;        // "PK\5\6"
constexpr uint32_t kEnd64Signature = 0x06064B50;      // "PK\6\6"
constexpr uint32_t kLocator64Signature = 0x07064B50;  // "PK\6\7"
constexpr uint32_t kSaturated = 0xFFFFFFFF;

// Local file header, followed by the name, the extra field and the data:
//
//   0      4     8      10    12    14    18     22     26     28     30
//   +------+-----+------+-----+-----+-----+------+------+------+------+------
//   | PK34 | ver |flags |meth |time |date | CRC  |csize |usize |namlen|extlen| name extra
//   +------+-----+------+-----+-----+-----+------+------+------+------+------
//
// flags bit 3: the sizes follow the data in a data descriptor (streamed).
constexpr size_t kLocalSize = 30;
constexpr size_t kLocalFlags = 6;
constexpr size_t kLocalCompressed = 18;
constexpr size_t kLocalNameLength = 26;
constexpr size_t kLocalExtraLength = 28;
constexpr uint16_t kSizesFollowData = 0x0008;

// Central directory file header, followed by the name, extra field, comment:
//
//   0      4      6     8      10    12    14    16     20     24     28
//   +------+------+-----+------+-----+-----+-----+------+------+------+------+
//   | PK12 | made | ver |flags |meth |time |date | CRC  |csize |usize |namlen|
//   +------+------+-----+------+-----+-----+-----+------+------+------+------+
//   28      30     32     34     36     38      42       46
//   +------+------+------+------+------+-------+--------+------------------
//   |namlen|extlen|cmtlen| disk |intatr|extattr|local at| name extra comment
//   +------+------+------+------+------+-------+--------+------------------
constexpr size_t kCentralSize = 46;
constexpr size_t kCentralTime = 12;
constexpr size_t kCentralDate = 14;
constexpr size_t kCentralCompressed = 20;
constexpr size_t kCentralUncompressed = 24;
constexpr size_t kCentralNameLength = 28;
constexpr size_t kCentralExtraLength = 30;
constexpr size_t kCentralCommentLength = 32;

// End of central directory record, at most 65535 comment bytes from the end:
//
//   0      4      6      8       10      12     16       20     22
//   +------+------+------+-------+-------+------+--------+------+--------
//   | PK56 | disk |cddisk|entries|entries|cdsize|cdoffset|cmtlen| comment
//   +------+------+------+-------+-------+------+--------+------+--------
//                         (disk)  (total)
constexpr size_t kEndSize = 22;
constexpr size_t kEndTotalEntries = 10;
constexpr size_t kEndDirectorySize = 12;
constexpr size_t kEndDirectoryOffset = 16;
constexpr size_t kEndCommentLength = 20;
constexpr size_t kMaxComment = 65535;

// ZIP64 end-of-central-directory locator, right before the end record:
//   0 signature PK67 | 4 disk | 8 offset of the ZIP64 end record (8) | 16 disks
// ZIP64 end record: 0 signature PK66 | ... | 32 total entries (8) |
//   40 directory size (8) | 48 directory offset (8)
constexpr size_t kLocator64Size = 20;
constexpr size_t kLocator64Offset = 8;
constexpr size_t kEnd64Size = 56;
constexpr size_t kEnd64TotalEntries = 32;
constexpr size_t kEnd64DirectorySize = 40;
constexpr size_t kEnd64DirectoryOffset = 48;

// ZIP64 extended information extra field (tag 1): the 64-bit uncompressed and
// compressed sizes, each present only when its 32-bit field is saturated.
constexpr uint16_t kZip64ExtraTag = 0x0001;

uint32_t Saturate(uint64_t value) {
  return value > kSaturated ? kSaturated : static_cast<uint32_t>(value);
}

// Where the end record says the central directory is.
struct DirectoryLocation {
  uint64_t end = 0;  // position right after the directory (its end record)
  uint64_t size = 0;
  uint64_t offset = 0;
  uint64_t entries = 0;
};

class ZipReader : public ArchiveReader {
 public:
  ZipReader(ByteSource& source, const std::string& archive_name, const NoticeWriter& notice)
      : source_(source), archive_name_(archive_name), notice_(notice) {}

  bool Start() override;
  StepResult Next(MemberEntry& entry) override;

 private:
  std::optional<uint64_t> WalkLocalHeaders();
  std::optional<DirectoryLocation> ReadEndRecord();
  bool ReadEnd64(uint64_t end_at, DirectoryLocation& location);
  std::optional<uint64_t> CentralStart(const DirectoryLocation& location);
  bool IsCentralHeader(uint64_t at);
  void Zip64Sizes(const ByteReader& extra, MemberEntry& entry) const;

  ByteSource& source_;
  std::string archive_name_;
  NoticeWriter notice_;
  uint64_t position_ = 0;
  std::vector<uint8_t> buffer_;
  std::vector<uint8_t> name_;
};

bool ZipReader::Start() {
  std::optional<uint64_t> start = WalkLocalHeaders();
  bool empty_archive = false;
  if (!start) {
    if (std::optional<DirectoryLocation> location = ReadEndRecord()) {
      // A well-formed archive without members is empty, not damaged.
      empty_archive = location->entries == 0 && location->size == 0;
      if (!empty_archive) start = CentralStart(*location);
    }
  }
  if (start) {
    position_ = *start;
    return true;
  }
  if (!empty_archive && notice_)
    notice_("Failed to find central ZIP directory for " + archive_name_);
  return false;
}

// Steps over the local headers and their data from the start of the file; the
// central directory's position, or nothing when a header cannot be stepped
// over (its sizes follow the data or are ZIP64) or something else turns up.
std::optional<uint64_t> ZipReader::WalkLocalHeaders() {
  uint64_t at = 0;
  while (ReadBlock(source_, at, kLocalSize, buffer_) == kLocalSize) {
    ByteReader header(buffer_);
    uint32_t signature = header.U32(0);
    if (signature == kCentralSignature) return at;
    if (signature != kLocalSignature) return std::nullopt;
    uint32_t compressed = header.U32(kLocalCompressed);
    if ((header.U16(kLocalFlags) & kSizesFollowData) != 0 || compressed == kSaturated)
      return std::nullopt;
    at += kLocalSize + header.U16(kLocalNameLength) + header.U16(kLocalExtraLength) + compressed;
  }
  return std::nullopt;
}

// Finds the end record by searching backwards from the end of the file for its
// signature, where the comment length that follows fits the bytes behind it.
std::optional<DirectoryLocation> ZipReader::ReadEndRecord() {
  uint64_t size = source_.Size();
  if (size < kEndSize) return std::nullopt;
  uint64_t tail_start = size - std::min<uint64_t>(size, kEndSize + kMaxComment);
  std::vector<uint8_t> tail;
  if (ReadBlock(source_, tail_start, static_cast<size_t>(size - tail_start), tail) !=
      size - tail_start)
    return std::nullopt;
  ByteReader view(tail);
  for (size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
    if (view.U32(at) != kEndSignature) continue;
    if (at + kEndSize + view.U16(at + kEndCommentLength) > tail.size()) continue;
    DirectoryLocation location;
    location.end = tail_start + at;
    location.entries = view.U16(at + kEndTotalEntries);
    location.size = view.U32(at + kEndDirectorySize);
    location.offset = view.U32(at + kEndDirectoryOffset);
    bool zip64 =
        location.entries == 0xFFFF || location.size == kSaturated || location.offset == kSaturated;
    if (zip64 && !ReadEnd64(location.end, location)) return std::nullopt;
    return location;
  }
  return std::nullopt;
}

// Replaces the saturated figures of the end record at `end_at` by those of the
// ZIP64 end record that its locator points to.
bool ZipReader::ReadEnd64(uint64_t end_at, DirectoryLocation& location) {
  if (end_at < kLocator64Size) return false;
  if (ReadBlock(source_, end_at - kLocator64Size, kLocator64Size, buffer_) != kLocator64Size)
    return false;
  ByteReader locator(buffer_);
  uint64_t record_at = locator.U64(kLocator64Offset);
  if (locator.U32(0) != kLocator64Signature || record_at >= end_at) return false;
  if (ReadBlock(source_, record_at, kEnd64Size, buffer_) != kEnd64Size) return false;
  ByteReader record(buffer_);
  if (record.U32(0) != kEnd64Signature) return false;
  location.end = record_at;
  location.entries = record.U64(kEnd64TotalEntries);
  location.size = record.U64(kEnd64DirectorySize);
  location.offset = record.U64(kEnd64DirectoryOffset);
  return true;
}

// The directory's position, checked against the file: at its recorded offset,
// or right before the end record when bytes were put in front of the archive
// without adjusting the offsets (a self-extractor stub).
std::optional<uint64_t> ZipReader::CentralStart(const DirectoryLocation& location) {
  if (location.size > location.end || location.entries > location.size / kCentralSize)
    return std::nullopt;
  if (location.offset <= location.end - location.size && IsCentralHeader(location.offset))
    return location.offset;
  uint64_t behind = location.end - location.size;
  if (IsCentralHeader(behind)) return behind;
  return std::nullopt;
}

bool ZipReader::IsCentralHeader(uint64_t at) {
  return ReadBlock(source_, at, 4, buffer_) == 4 && ByteReader(buffer_).U32(0) == kCentralSignature;
}

StepResult ZipReader::Next(MemberEntry& entry) {
  if (ReadBlock(source_, position_, kCentralSize, buffer_) != kCentralSize)
    return StepResult::kError;
  ByteReader header(buffer_);
  uint32_t signature = header.U32(0);
  if (signature == kEndSignature) return StepResult::kEnd;
  if (signature != kCentralSignature) return StepResult::kError;
  uint16_t name_length = header.U16(kCentralNameLength);
  uint16_t extra_length = header.U16(kCentralExtraLength);
  uint16_t comment_length = header.U16(kCentralCommentLength);
  SetDosStamp(entry, header.U16(kCentralDate), header.U16(kCentralTime));
  entry.compressed_size = header.U32(kCentralCompressed);
  entry.uncompressed_size = header.U32(kCentralUncompressed);
  uint64_t name_at = position_ + kCentralSize;
  if (ReadBlock(source_, name_at, name_length, name_) != name_length) return StepResult::kError;
  entry.name = CutName(LastPathPart(ByteReader(name_).Text(), "/"));
  if (entry.compressed_size == kSaturated || entry.uncompressed_size == kSaturated) {
    ReadBlock(source_, name_at + name_length, extra_length, buffer_);
    Zip64Sizes(ByteReader(buffer_), entry);
  }
  position_ = name_at + name_length + extra_length + comment_length;
  return StepResult::kMember;
}

// Takes the 64-bit sizes of a ZIP64 extra field for the saturated 32-bit ones
// (still saturated when they do not fit 32 bits).
void ZipReader::Zip64Sizes(const ByteReader& extra, MemberEntry& entry) const {
  for (size_t at = 0; extra.Covers(at, 4); at += 4 + extra.U16(at + 2)) {
    if (extra.U16(at) != kZip64ExtraTag) continue;
    ByteReader data = extra.Sub(at + 4, extra.U16(at + 2));
    size_t field = 0;
    if (entry.uncompressed_size == kSaturated && data.Covers(field, 8)) {
      entry.uncompressed_size = Saturate(data.U64(field));
      field += 8;
    }
    if (entry.compressed_size == kSaturated && data.Covers(field, 8))
      entry.compressed_size = Saturate(data.U64(field));
    return;
  }
}

}  // namespace

std::unique_ptr<ArchiveReader> MakeZipReader(ByteSource& source, const std::string& archive_name,
                                             const NoticeWriter& notice) {
  return std::make_unique<ZipReader>(source, archive_name, notice);
}

}  // namespace vorn::archives
