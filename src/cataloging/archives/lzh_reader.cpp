// LZH and LZS reader. Each member is a header followed by its data; a zero
// byte where the next header would start ends the archive. Headers come in
// three levels with different layouts (below). Bytes in front of the first
// header (a self-extractor stub, junk) are passed over by searching for the
// method identifier at memory speed (SearchHeader).
#include "cataloging/archives/lzh_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/byte_reader.h"
#include "cataloging/archives/byte_source.h"
#include "dos/dos_stamp.h"

namespace vorn::archives {

using base::ByteReader;

namespace {

// Levels 0 and 1, the base header (size = its length less the first 2 bytes):
//
//   0    1    2         7       11      15    17    19   20   21   22      22+n
//   +----+----+---------+-------+-------+-----+-----+----+----+----+-------+-----+...
//   |size|csum| method  | csize | usize |time |date |attr|lvl |  n | name  | CRC |
//   +----+----+---------+-------+-------+-----+-----+----+----+----+-------+-----+...
//
// Level 1 ends its base header with an OS byte and the size of the first
// extended header (the last 2 bytes); its csize counts the extended headers,
// which follow the base header, as well as the data.
//
// Level 2 (size = the whole header with its extended headers):
//
//   0         2         7       11      15         19   20   21    23   24    26
//   +---------+---------+-------+-------+----------+----+----+-----+----+-----+------
//   |  size   | method  | csize | usize |Unix time |attr|lvl | CRC | OS |ext 1| ext...
//   +---------+---------+-------+-------+----------+----+----+-----+----+-----+------
//
// Extended header: type (1 byte), data, size of the next one (2 bytes); its own
// size counts all three. Type 1 holds the file name, type 2 the directory
// (parts separated by 0xFF). The size of the next is 0 after the last.
constexpr size_t kMinimumRead = 22;
constexpr size_t kSize = 0;
constexpr size_t kChecksum = 1;
constexpr size_t kMethod = 2;
constexpr size_t kMethodEnd = 6;
constexpr size_t kCompressed = 7;
constexpr size_t kUncompressed = 11;
constexpr size_t kStamp = 15;
constexpr size_t kLevel = 20;
constexpr size_t kNameLength = 21;
constexpr size_t kName = 22;
constexpr size_t kLevel0Tail = 2;  // CRC after the name
constexpr size_t kLevel1Tail = 5;  // CRC, OS byte, first extended size
constexpr size_t kLevel2FirstExtSize = 24;
constexpr size_t kLevel2Fixed = 26;
constexpr size_t kExtMinimum = 3;
constexpr uint8_t kExtFileName = 0x01;
constexpr uint8_t kExtDirectory = 0x02;

// What one header tells.
struct Header {
  std::string path;  // directory and file name
  uint32_t compressed = 0;
  uint32_t uncompressed = 0;
  uint32_t dos_stamp = 0;
  uint64_t next = 0;  // position of the next header
};

bool HasMethod(const ByteReader& view) {
  return view.Matches(kMethod, "-lh") || view.Matches(kMethod, "-lz");
}

class LzhReader : public ArchiveReader {
 public:
  explicit LzhReader(ByteSource& source) : source_(source) {}
  StepResult Next(MemberEntry& entry) override;

 private:
  // Moves position_ to the first position from `from` on that holds a whole
  // header (LooksLikeHeader), or, when there is none, to the first position
  // too near the end to hold one.
  void SearchHeader(uint64_t from);
  bool LooksLikeHeader(const ByteReader& start);
  bool ReadHeader(const ByteReader& start, Header& header);
  bool ReadLevel01(const ByteReader& start, Header& header);
  bool ReadLevel2(const ByteReader& start, Header& header);
  bool ReadExtensions(uint64_t at, uint16_t first_size, uint64_t limit, Header& header,
                      uint64_t& total);

  ByteSource& source_;
  uint64_t position_ = 0;
  bool after_member_ = false;
  std::vector<uint8_t> start_;
  std::vector<uint8_t> buffer_;
  std::vector<uint8_t> search_;
};

StepResult LzhReader::Next(MemberEntry& entry) {
  size_t got = ReadBlock(source_, position_, kMinimumRead, start_);
  if (got >= kMinimumRead && !HasMethod(ByteReader(start_))) {
    if (after_member_ && start_[kSize] == 0) return StepResult::kEnd;
    SearchHeader(position_ + 1);
    got = ReadBlock(source_, position_, kMinimumRead, start_);
  }
  ByteReader start(start_);
  if (got < kMinimumRead)
    return got == 0 || start.U8(0) == 0 ? StepResult::kEnd : StepResult::kError;
  Header header;
  if (!ReadHeader(start, header)) return StepResult::kError;
  std::string_view name = LastPathPart(header.path, std::string_view("\\:/\xFF", 4));
  entry.name = CutName(name);
  entry.compressed_size = header.compressed;
  entry.uncompressed_size = header.uncompressed;
  SetDosStamp(entry, static_cast<uint16_t>(header.dos_stamp >> 16),
              static_cast<uint16_t>(header.dos_stamp));
  position_ = header.next;
  after_member_ = true;
  return StepResult::kMember;
}

// The search reads a block at a time and looks in it for the method marker
// ("-lh" or "-lz", a fifth byte '-') with memchr on its first byte; only a
// position where the marker stands is tested as a header. Blocks overlap by
// the marker's length less one, so a marker across two blocks is seen.
void LzhReader::SearchHeader(uint64_t from) {
  constexpr size_t kMarker = 5;
  constexpr size_t kSearchBlock = size_t{1} << 20;
  const uint64_t size = source_.Size();
  position_ = from;
  if (size < kMinimumRead || from > size - kMinimumRead) return;
  const uint64_t last = size - kMinimumRead;  // the last position a header fits at
  uint64_t block = from + kMethod;            // where the markers searched stand
  while (block <= last + kMethod) {
    const size_t want = static_cast<size_t>(
        std::min<uint64_t>(kSearchBlock, last + kMethod + kMarker - block));
    const size_t got = ReadBlock(source_, block, want, search_);
    const uint8_t* bytes = search_.data();
    for (size_t i = 0; got >= kMarker && i <= got - kMarker; ++i) {
      const void* dash = std::memchr(bytes + i, '-', got - kMarker + 1 - i);
      if (!dash) break;
      i = static_cast<size_t>(static_cast<const uint8_t*>(dash) - bytes);
      if (bytes[i + 1] != 'l' || (bytes[i + 2] != 'h' && bytes[i + 2] != 'z') ||
          bytes[i + 4] != '-')
        continue;
      position_ = block + i - kMethod;
      if (ReadBlock(source_, position_, kMinimumRead, start_) == kMinimumRead &&
          LooksLikeHeader(ByteReader(start_)))
        return;
    }
    if (got < want || got < kMarker) break;
    block += got - (kMarker - 1);
  }
  position_ = std::max(from, last + 1);  // where a header no longer fits: the end
}

// A position found by searching must hold a whole, consistent header: a method
// of the form "-lXX-", a known level and, for levels 0 and 1, a matching
// header checksum (the byte sum of the header after the checksum byte), so
// that a stray "-lh" in the bytes searched is not taken for one.
bool LzhReader::LooksLikeHeader(const ByteReader& start) {
  uint8_t level = start.U8(kLevel);
  if (start.U8(kMethodEnd) != '-' || level > 2) return false;
  if (level == 2) return true;
  size_t size = start.U8(kSize);
  if (ReadBlock(source_, position_ + kMethod, size, buffer_) != size) return false;
  uint8_t sum = 0;
  for (uint8_t byte : buffer_) sum = static_cast<uint8_t>(sum + byte);
  return sum == start.U8(kChecksum);
}

bool LzhReader::ReadHeader(const ByteReader& start, Header& header) {
  header.compressed = start.U32(kCompressed);
  header.uncompressed = start.U32(kUncompressed);
  switch (start.U8(kLevel)) {
    case 0:
    case 1:
      return ReadLevel01(start, header);
    case 2:
      return ReadLevel2(start, header);
    default:
      return false;
  }
}

bool LzhReader::ReadLevel01(const ByteReader& start, Header& header) {
  uint8_t level = start.U8(kLevel);
  size_t length = start.U8(kSize) + 2u;
  size_t name_length = start.U8(kNameLength);
  size_t tail = level == 0 ? kLevel0Tail : kLevel1Tail;
  if (kName + name_length + tail > length) return false;
  if (ReadBlock(source_, position_, length, buffer_) != length) return false;
  ByteReader base(buffer_);
  header.path = base.Sub(kName, name_length).Text();
  header.dos_stamp = base.U32(kStamp);
  header.next = position_ + length + header.compressed;
  if (level == 0) return true;
  uint64_t extensions = 0;
  if (!ReadExtensions(position_ + length, base.U16(length - 2), header.next, header, extensions))
    return false;
  header.compressed -= static_cast<uint32_t>(extensions);
  return true;
}

bool LzhReader::ReadLevel2(const ByteReader& start, Header& header) {
  size_t length = start.U16(kSize);
  if (length < kLevel2Fixed) return false;
  if (ReadBlock(source_, position_, kLevel2Fixed, buffer_) != kLevel2Fixed) return false;
  ByteReader fixed(buffer_);
  uint16_t first_size = fixed.U16(kLevel2FirstExtSize);
  dos::DosStamp stamp = dos::HostTimeToDosStamp(fixed.U32(kStamp));  // a Unix time
  header.dos_stamp = (uint32_t{stamp.date} << 16) | stamp.time;
  uint64_t end = position_ + length;
  uint64_t extensions = 0;
  if (!ReadExtensions(position_ + kLevel2Fixed, first_size, end, header, extensions)) return false;
  header.next = end + header.compressed;
  return true;
}

// Walks the extended headers from `at`, which must all end by `limit`; takes
// the file name and directory they hold into `header.path` and adds up their
// sizes in `total`. False when one is too short or runs past the limit.
bool LzhReader::ReadExtensions(uint64_t at, uint16_t first_size, uint64_t limit, Header& header,
                               uint64_t& total) {
  std::string directory;
  std::string file_name;
  bool has_file_name = false;
  for (uint16_t size = first_size; size != 0;) {
    if (size < kExtMinimum || at + size > limit) return false;
    if (ReadBlock(source_, at, size, buffer_) != size) return false;
    ByteReader extension(buffer_);
    ByteReader data = extension.Sub(1, size - kExtMinimum);
    if (extension.U8(0) == kExtFileName) {
      file_name = data.Text();
      has_file_name = true;
    } else if (extension.U8(0) == kExtDirectory) {
      directory = data.Text();
      if (!directory.empty() && directory.back() != '\xFF') directory += '\xFF';
    }
    total += size;
    at += size;
    size = extension.U16(size - 2);
  }
  if (!has_file_name) file_name = std::string(LastPathPart(header.path, "\\:/"));
  if (has_file_name || !directory.empty()) header.path = directory + file_name;
  return true;
}

}  // namespace

std::unique_ptr<ArchiveReader> MakeLzhReader(ByteSource& source) {
  return std::make_unique<LzhReader>(source);
}

}  // namespace vorn::archives
