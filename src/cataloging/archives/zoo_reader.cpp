// ZOO reader. The archive header points at the first directory entry; each
// entry points at the next, and an entry whose next pointer is 0 ends the
// chain. Deleted entries stay in the chain and are passed over.
#include "cataloging/archives/zoo_reader.h"

#include <vector>

#include "base/byte_reader.h"
#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

using base::ByteReader;

namespace {

constexpr uint32_t kTag = 0xFDC4A7DC;

// Archive header:
//
//   0                     20      24      28      32  33  34
//   +---------------------+-------+-------+-------+---+---+
//   | text "ZOO 2.10 ..." |  tag  | first | minus |maj|min|
//   +---------------------+-------+-------+-------+---+---+
constexpr size_t kArchiveHeaderSize = 34;
constexpr size_t kArchiveTag = 20;
constexpr size_t kFirstEntry = 24;

// Directory entry, fixed part:
//
//   0      4    5    6      10     14    16    18    20     24     28  29  30  31
//   +------+----+----+------+------+-----+-----+-----+------+------+---+---+---+---+
//   | tag  |type|meth| next |offset|date |time | CRC |usize |csize |maj|min|del|str|
//   +------+----+----+------+------+-----+-----+-----+------+------+---+---+---+---+
//   32       36     38                51      53  54    56
//   +--------+------+-----------------+-------+---+-----+
//   |comment |cmtlen| name, 0-ended   |varlen |tz |dcrc |
//   +--------+------+-----------------+-------+---+-----+
//
// Variable part (varlen bytes right after): long-name length L, directory-name
// length, the long name (L bytes with its ending zero), the directory name, ...
constexpr size_t kEntrySize = 56;
constexpr size_t kNext = 6;
constexpr size_t kDate = 14;
constexpr size_t kTime = 16;
constexpr size_t kUncompressed = 20;
constexpr size_t kCompressed = 24;
constexpr size_t kDeleted = 30;
constexpr size_t kShortName = 38;
constexpr size_t kShortNameSize = 13;
constexpr size_t kVariableLength = 51;
constexpr size_t kLongNameLength = 0;
constexpr size_t kLongName = 2;

class ZooReader : public ArchiveReader {
 public:
  explicit ZooReader(ByteSource& source) : source_(source) {}
  bool Start() override;
  StepResult Next(MemberEntry& entry) override;

 private:
  ByteSource& source_;
  uint64_t position_ = 0;
  bool chain_broken_ = false;
  std::vector<uint8_t> buffer_;
};

bool ZooReader::Start() {
  if (ReadBlock(source_, 0, kArchiveHeaderSize, buffer_) != kArchiveHeaderSize) return false;
  ByteReader header(buffer_);
  if (header.U32(kArchiveTag) != kTag) return false;
  position_ = header.U32(kFirstEntry);
  return true;
}

StepResult ZooReader::Next(MemberEntry& entry) {
  for (;;) {
    if (chain_broken_) return StepResult::kError;
    if (ReadBlock(source_, position_, kEntrySize, buffer_) != kEntrySize) return StepResult::kError;
    ByteReader fixed(buffer_);
    if (fixed.U32(0) != kTag) return StepResult::kError;
    uint32_t next = fixed.U32(kNext);
    if (next == 0) return StepResult::kEnd;
    // Entries follow one another through the file; a pointer back would
    // make the chain a loop, so the chain ends after this entry.
    chain_broken_ = next <= position_;
    uint64_t here = position_;
    position_ = next;
    if (fixed.U8(kDeleted) == 1) continue;
    entry.name = CutName(fixed.ZeroEnded(kShortName, kShortNameSize));
    SetDosStamp(entry, fixed.U16(kDate), fixed.U16(kTime));
    entry.uncompressed_size = fixed.U32(kUncompressed);
    entry.compressed_size = fixed.U32(kCompressed);
    uint16_t variable_length = fixed.U16(kVariableLength);
    if (ReadBlock(source_, here + kEntrySize, variable_length, buffer_) == variable_length) {
      ByteReader variable(buffer_);
      size_t length = variable.U8(kLongNameLength);
      if (length > 0) entry.name = CutName(variable.Sub(kLongName, length - 1).Text());
    }
    return StepResult::kMember;
  }
}

}  // namespace

std::unique_ptr<ArchiveReader> MakeZooReader(ByteSource& source) {
  return std::make_unique<ZooReader>(source);
}

}  // namespace vorn::archives
