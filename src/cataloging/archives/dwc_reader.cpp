// DWC reader. The directory and a trailer that ends in "DWC" sit at the end of
// the archive, behind the member data; the trailer is found by searching the
// last bytes of the file backwards, and the directory is read in one piece.
#include "cataloging/archives/dwc_reader.h"

#include <vector>

#include "base/byte_reader.h"
#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

using base::ByteReader;

namespace {

// Trailer (the last 27 bytes of the archive, before any bytes appended):
//
//   0      2    3                  16      20        24
//   +------+----+------------------+-------+---------+-------+
//   | size |esz | (not used)       |(n.u.) | entries | "DWC" |
//   +------+----+------------------+-------+---------+-------+
//
// Directory entry (esz bytes; 34 in archives written by DWC):
//
//   0                 13      17          21      25            34
//   +-----------------+-------+-----------+-------+-------------+
//   | name, 0-ended   | usize | time,date | csize | (not used)  |
//   +-----------------+-------+-----------+-------+-------------+
constexpr size_t kTrailerSize = 27;
constexpr size_t kTrailerOwnSize = 0;
constexpr size_t kEntrySizeField = 2;
constexpr size_t kEntryCount = 20;
constexpr uint32_t kMaxEntries = 1800;

constexpr size_t kName = 0;
constexpr size_t kNameSize = 13;
constexpr size_t kUncompressed = 13;
constexpr size_t kStamp = 17;
constexpr size_t kCompressed = 21;
constexpr size_t kUsedEntryBytes = 25;

// The backwards search: ten windows of 256 bytes, each 251 bytes further from
// the end than the one before, so that neighbours overlap by 5 bytes.
constexpr int kWindows = 10;
constexpr uint64_t kWindowStep = 251;
constexpr uint64_t kWindowOverlap = 5;
constexpr size_t kWindowSize = 256;

class DwcReader : public ArchiveReader {
 public:
  explicit DwcReader(ByteSource& source) : source_(source) {}
  bool Start() override;
  StepResult Next(MemberEntry& entry) override;

 private:
  bool FindTrailerEnd(uint64_t& trailer_end);

  ByteSource& source_;
  std::vector<uint8_t> directory_;
  size_t entry_size_ = 0;
  uint32_t entries_ = 0;
  uint32_t next_entry_ = 0;
};

// Position right after the "DWC" nearest the end of the file.
bool DwcReader::FindTrailerEnd(uint64_t& trailer_end) {
  uint64_t size = source_.Size();
  std::vector<uint8_t> window;
  for (int i = 1; i <= kWindows; ++i) {
    uint64_t back = kWindowStep * i + kWindowOverlap;
    uint64_t start = size > back ? size - back : 0;
    ReadBlock(source_, start, kWindowSize, window);
    for (size_t at = window.size(); at >= 3; --at) {
      if (window[at - 3] == 'D' && window[at - 2] == 'W' && window[at - 1] == 'C') {
        trailer_end = start + at;
        return true;
      }
    }
  }
  return false;
}

bool DwcReader::Start() {
  uint64_t trailer_end = 0;
  if (!FindTrailerEnd(trailer_end) || trailer_end < kTrailerSize) return false;
  std::vector<uint8_t> bytes;
  if (ReadBlock(source_, trailer_end - kTrailerSize, kTrailerSize, bytes) != kTrailerSize)
    return false;
  ByteReader trailer(bytes);
  entry_size_ = trailer.U8(kEntrySizeField);
  entries_ = trailer.U32(kEntryCount);
  if (entries_ > kMaxEntries || (entries_ > 0 && entry_size_ < kUsedEntryBytes)) return false;
  uint64_t directory_size = static_cast<uint64_t>(entry_size_) * entries_;
  uint64_t behind = directory_size + trailer.U16(kTrailerOwnSize);
  if (behind > trailer_end) return false;
  uint64_t directory_start = trailer_end - behind;
  return ReadBlock(source_, directory_start, static_cast<size_t>(directory_size), directory_) ==
         directory_size;
}

StepResult DwcReader::Next(MemberEntry& entry) {
  if (next_entry_ >= entries_) return StepResult::kEnd;
  ByteReader record = ByteReader(directory_).Sub(size_t{next_entry_} * entry_size_, entry_size_);
  ++next_entry_;
  entry.name = CutName(record.ZeroEnded(kName, kNameSize));
  entry.uncompressed_size = record.U32(kUncompressed);
  uint32_t stamp = record.U32(kStamp);
  SetDosStamp(entry, static_cast<uint16_t>(stamp >> 16), static_cast<uint16_t>(stamp));
  entry.compressed_size = record.U32(kCompressed);
  return StepResult::kMember;
}

}  // namespace

std::unique_ptr<ArchiveReader> MakeDwcReader(ByteSource& source) {
  return std::make_unique<DwcReader>(source);
}

}  // namespace vorn::archives
