// MD reader. Each member is a header followed by its data; the header says
// its own length.
#include "cataloging/archives/md_reader.h"

#include <vector>

#include "base/byte_reader.h"
#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

using base::ByteReader;

namespace {

// Header (at most 120 bytes; its length field gives the actual length):
//
//   0        4     6      8              25      29      33   35          39  41  42
//   +--------+-----+------+--------------+-------+-------+----+-----------+---+---+-------
//   | "MDmd" |     |length|              | usize | csize |    | time,date |   | n | name
//   +--------+-----+------+--------------+-------+-------+----+-----------+---+---+-------
constexpr size_t kMaxHeaderSize = 120;
constexpr size_t kLength = 6;
constexpr size_t kUncompressed = 25;
constexpr size_t kCompressed = 29;
constexpr size_t kStamp = 35;
constexpr size_t kNameLength = 41;
constexpr size_t kName = 42;

class MdReader : public ArchiveReader {
 public:
  explicit MdReader(ByteSource& source) : source_(source) {}
  StepResult Next(MemberEntry& entry) override;

 private:
  ByteSource& source_;
  uint64_t position_ = 0;
  std::vector<uint8_t> buffer_;
};

StepResult MdReader::Next(MemberEntry& entry) {
  size_t got = ReadBlock(source_, position_, kMaxHeaderSize, buffer_);
  if (got == 0) return StepResult::kEnd;
  ByteReader header(buffer_);
  // A last member with little data lies closer than 120 bytes to the end of
  // the file; its header is whole when it covers its own length and name.
  size_t length = header.U16(kLength);
  size_t name_end = kName + header.U8(kNameLength);
  if (got < kMaxHeaderSize && (got < length || got < name_end)) return StepResult::kEnd;
  if (!header.Matches(0, "MDmd")) return StepResult::kError;
  uint32_t compressed = header.U32(kCompressed);
  if (length + uint64_t{compressed} == 0) return StepResult::kError;  // would not advance
  entry.name = CutName(header.Sub(kName, header.U8(kNameLength)).Text());
  entry.uncompressed_size = header.U32(kUncompressed);
  entry.compressed_size = compressed;
  uint32_t stamp = header.U32(kStamp);
  SetDosStamp(entry, static_cast<uint16_t>(stamp >> 16), static_cast<uint16_t>(stamp));
  position_ += length + uint64_t{compressed};
  return StepResult::kMember;
}

}  // namespace

std::unique_ptr<ArchiveReader> MakeMdReader(ByteSource& source) {
  return std::make_unique<MdReader>(source);
}

}  // namespace vorn::archives
