#include "catalog/catalog_file_reader.h"

#include <algorithm>
#include <fstream>

#include "base/byte_reader.h"

namespace vorn::catalog {

namespace {

constexpr int kHeaderLength = 21;
constexpr int kMinRecordLength = 21;
constexpr int kMaxRecordLength = 65520;
constexpr int kMaxIndexes = 100;
constexpr int kMaxContinuations = 2048;
constexpr size_t kMaxVariableLength = 65520;
constexpr int kTrailer = 6;  // used-length Word and next-section link
constexpr int kKeyHeaderLength = 26;

// Reads pieces of a file through one block of 64 KiB, so a scan from the
// first section to the last costs one read per block.
class SectionFile {
 public:
  bool Open(const std::string& path) {
    in_.open(path, std::ios::binary);
    if (!in_) return false;
    in_.seekg(0, std::ios::end);
    size_ = static_cast<int64_t>(in_.tellg());
    return size_ >= 0;
  }
  int64_t size() const { return size_; }
  bool Read(int64_t offset, std::vector<uint8_t>& buffer) {
    int64_t length = static_cast<int64_t>(buffer.size());
    if (offset < 0 || offset + length > size_) return false;
    if (length > kBlockSize) return ReadDirect(offset, buffer.data(), length);
    if (offset < block_start_ || offset + length > block_start_ + static_cast<int64_t>(block_.size())) {
      block_start_ = offset;
      block_.resize(static_cast<size_t>(std::min<int64_t>(kBlockSize, size_ - offset)));
      if (!ReadDirect(block_start_, block_.data(), static_cast<int64_t>(block_.size()))) {
        block_.clear();
        return false;
      }
    }
    std::copy_n(block_.begin() + (offset - block_start_), buffer.size(), buffer.begin());
    return true;
  }

 private:
  static constexpr int64_t kBlockSize = 65536;

  bool ReadDirect(int64_t offset, uint8_t* target, int64_t length) {
    in_.clear();
    in_.seekg(offset);
    in_.read(reinterpret_cast<char*>(target), static_cast<std::streamsize>(length));
    return in_.gcount() == length;
  }

  std::ifstream in_;
  int64_t size_ = 0;
  int64_t block_start_ = 0;
  std::vector<uint8_t> block_;
};

DataFileHeader DecodeHeader(const std::vector<uint8_t>& bytes) {
  const base::ByteReader in(bytes);
  DataFileHeader header;
  header.first_free = in.I32(0);
  header.free_count = in.I32(4);
  header.highest = in.I32(8);
  header.record_length = in.I32(12);
  header.index_count = in.I32(16);
  header.in_use = in.U8(20);
  return header;
}

// Follows the chain of the head section `number`; false when it is broken.
bool ReadChain(SectionFile& file, const DataFileHeader& header, int32_t number,
               std::vector<uint8_t>& section, std::vector<uint8_t>& record) {
  const int length = header.record_length;
  record.clear();
  int32_t next = number;
  for (int count = 0; next != 0; ++count) {
    if (count > kMaxContinuations || next < 1 || next > header.highest) return false;
    if (!file.Read(static_cast<int64_t>(next) * length, section)) return false;
    const base::ByteReader in(section);
    uint16_t used = in.U16(length - kTrailer);
    int32_t link = in.I32(length - 4);
    size_t start = count == 0 ? 0 : 1;
    if (used > length - kTrailer - static_cast<int>(start) || link == next) return false;
    record.insert(record.end(), section.begin() + start, section.begin() + start + used);
    if (record.size() > kMaxVariableLength) return false;
    next = link;
  }
  return true;
}

}  // namespace

bool ReadDataFile(const std::string& path, DataFileContents& contents, std::string& error) {
  contents = DataFileContents{};
  SectionFile file;
  if (!file.Open(path)) {
    error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> header_bytes(kHeaderLength);
  if (!file.Read(0, header_bytes)) {
    error = path + ": file shorter than its header";
    return false;
  }
  DataFileHeader& header = contents.header;
  header = DecodeHeader(header_bytes);
  if (header.record_length < kMinRecordLength || header.record_length > kMaxRecordLength ||
      header.index_count < 0 || header.index_count > kMaxIndexes || header.highest < 0) {
    error = path + ": invalid header";
    return false;
  }
  // Sections beyond the end of the file cannot be read: the scan stops there.
  int64_t present = file.size() / header.record_length - 1;
  int32_t last = static_cast<int32_t>(std::min<int64_t>(header.highest, present));
  std::vector<uint8_t> section(static_cast<size_t>(header.record_length));
  std::vector<uint8_t> record;
  for (int32_t number = 1; number <= last; ++number) {
    if (!file.Read(static_cast<int64_t>(number) * header.record_length, section)) break;
    if (base::ByteReader(section).I32(0) != 0) continue;  // deleted or a continuation
    if (ReadChain(file, header, number, section, record))
      contents.records.push_back({number, record});
    else
      contents.unreadable.push_back(number);
  }
  return true;
}

bool ReadIndexKeyCounts(const std::string& path, int index_count, std::vector<int32_t>& counts,
                        std::string& error) {
  counts.clear();
  SectionFile file;
  if (!file.Open(path)) {
    error = "cannot open " + path;
    return false;
  }
  int64_t slot = 0;
  std::vector<uint8_t> key_header(kKeyHeaderLength);
  for (int index = 1; index <= index_count && index <= kMaxIndexes; ++index) {
    int32_t page_length = file.Read(slot, key_header) ? base::ByteReader(key_header).I32(12) : 0;
    int32_t key_length = (page_length - 564) / 62;
    if (page_length < 564 + 62 || (page_length - 564) % 62 != 0 || key_length > 30) {
      error = path + ": invalid key header of index " + std::to_string(index);
      return false;
    }
    counts.push_back(base::ByteReader(key_header).I32(22));
    slot += page_length;
  }
  return true;
}

}  // namespace vorn::catalog
