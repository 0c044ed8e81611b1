/*
 * Reads a catalog data file and its index file directly from disk, without the engine. SectionFile
 * keeps one window of up to 1 MiB into a file. DataFileScanner checks the header in section 0,
 * walks sections 1..last, yields each head section (one whose first four bytes are zero) and,
 * through ReadChain, follows its links to assemble the whole record. ReadDataFile collects every
 * readable record and the numbers of the broken ones; ReadIndexKeyCounts takes each index's key
 * count from key headers laid one after another in the index file.
 */
#include "catalog/catalog_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

// Reads pieces of a file through one block of 1 MiB, so a scan from the
// first section to the last costs one read per block.
class SectionFile {
 public:
  SectionFile() = default;
  SectionFile(const SectionFile&) = delete;
  SectionFile& operator=(const SectionFile&) = delete;
  ~SectionFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Opens a regular file for reading. O_NONBLOCK keeps a FIFO or a device in
  // its place from holding the open; they, and folders, are refused with a
  // message saying what the path is.
  bool Open(const std::string& path, std::string& error) {
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal. If open succeeds
    // but fstat fails, fd_ stays set and the destructor closes it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
      error = "cannot open " + path;
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      error = path + (S_ISDIR(st.st_mode) ? ": is a folder, not a file" : ": not a regular file");
      return false;
    }
    // The size is fixed when the file is opened; any read beyond it is refused, even if the file
    // grows later.
    size_ = static_cast<int64_t>(st.st_size);
    return true;
  }
  int64_t size() const { return size_; }
  bool Read(int64_t offset, std::vector<uint8_t>& buffer) {
    int64_t length = static_cast<int64_t>(buffer.size());
    // The check is written as length > size_ - offset so that offset + length cannot overflow.
    if (offset < 0 || offset > size_ || length > size_ - offset) return false;
    // Pieces larger than the window are read directly and do not disturb it.
    if (length > kBlockSize) return ReadDirect(offset, buffer.data(), length);
    const uint8_t* piece = Peek(offset, length);
    if (!piece) return false;
    std::copy_n(piece, buffer.size(), buffer.begin());
    return true;
  }
  // The `length` bytes at `offset` inside the block (read in when needed),
  // valid until the next call; nullptr when they lie outside the file.
  const uint8_t* Peek(int64_t offset, int64_t length) {
    if (offset < 0 || offset > size_ || length > kBlockSize || length > size_ - offset) return nullptr;
    // When the piece is not wholly inside the window, the window is reloaded starting at the
    // piece. Example: a window at 0 of 1 MiB, asked for 21 bytes at 1048570, is reloaded from
    // 1048570.
    if (offset < block_start_ || offset + length > block_start_ + static_cast<int64_t>(block_.size())) {
      block_start_ = offset;
      // Near the end of the file the window is shorter than 1 MiB.
      block_.resize(static_cast<size_t>(std::min<int64_t>(kBlockSize, size_ - offset)));
      if (!ReadDirect(block_start_, block_.data(), static_cast<int64_t>(block_.size()))) {
        // An empty window makes the next request read again instead of using partial data.
        block_.clear();
        return nullptr;
      }
    }
    return block_.data() + (offset - block_start_);
  }

 private:
  static constexpr int64_t kBlockSize = 1 << 20;

  bool ReadDirect(int64_t offset, uint8_t* target, int64_t length) {
    while (length > 0) {
      ssize_t got = ::pread(fd_, target, static_cast<size_t>(length), offset);
      if (got < 0 && errno == EINTR) continue;
      // A return of 0 means the file ended before `length` bytes arrived (for instance, it shrank
      // after fstat), and that is treated as a failure.
      if (got <= 0) return false;
      target += got;
      offset += got;
      length -= got;
    }
    return true;
  }

  int fd_ = -1;
  int64_t size_ = 0;
  int64_t block_start_ = 0;
  std::vector<uint8_t> block_;
};

DataFileHeader DecodeHeader(const std::vector<uint8_t>& bytes) {
  const base::ByteReader in(bytes);
  DataFileHeader header;
  // Header fields by offset: 0, 4, 8, 12 and 16 are 32-bit, and 20 is the in-use byte.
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
  // Section n starts at n * record_length; section 0 holds the header.
  const int length = header.record_length;
  record.clear();
  int32_t next = number;
  for (int count = 0; next != 0; ++count) {
    // The count cap also stops cycles longer than a section linking to itself, and the range check
    // refuses links outside 1..highest.
    if (count > kMaxContinuations || next < 1 || next > header.highest) return false;
    if (!file.Read(static_cast<int64_t>(next) * length, section)) return false;
    const base::ByteReader in(section);
    uint16_t used = in.U16(length - kTrailer);
    int32_t link = in.I32(length - 4);
    // A continuation section's first byte is not copied into the record; only a head contributes
    // from byte 0.
    size_t start = count == 0 ? 0 : 1;
    // `used` must fit before the trailer, and a section that links to itself ends the chain as
    // broken.
    if (used > length - kTrailer - static_cast<int>(start) || link == next) return false;
    record.insert(record.end(), section.begin() + start, section.begin() + start + used);
    // A chain that assembles more than kMaxVariableLength bytes is also treated as broken.
    if (record.size() > kMaxVariableLength) return false;
    next = link;
  }
  return true;
}

}  // namespace

struct DataFileScanner::State {
  SectionFile file;
  DataFileHeader header;
  std::vector<uint8_t> chain_section;
  // 64 bits: the last number may be the largest 32-bit one (a sparse file).
  int64_t next = 1;
  // The last section that both the header and the file size allow.
  int64_t last = 0;
};

DataFileScanner::DataFileScanner() : state_(std::make_unique<State>()) {}
DataFileScanner::~DataFileScanner() = default;

const DataFileHeader& DataFileScanner::header() const { return state_->header; }

// True when the file ends before the header's highest section.
bool DataFileScanner::CutShort() const { return state_->last < state_->header.highest; }

std::string CutShortMessage(const std::string& path) {
  return path + ": cut short: the records beyond its end are missing";
}

bool DataFileScanner::Open(const std::string& path, std::string& error) {
  // Each Open starts from fresh state, so reopening drops the previous file and position.
  state_ = std::make_unique<State>();
  SectionFile& file = state_->file;
  if (!file.Open(path, error)) return false;
  std::vector<uint8_t> header_bytes(kHeaderLength);
  if (!file.Read(0, header_bytes)) {
    error = path + ": file shorter than its header";
    return false;
  }
  DataFileHeader& header = state_->header;
  header = DecodeHeader(header_bytes);
  // These bounds are checked before record_length is used as a divisor or a buffer size.
  if (header.record_length < kMinRecordLength || header.record_length > kMaxRecordLength ||
      header.index_count < 0 || header.index_count > kMaxIndexes || header.highest < 0) {
    error = path + ": invalid header";
    return false;
  }
  // Sections beyond the end of the file cannot be read: the scan stops there.
  int64_t present = file.size() / header.record_length - 1;
  state_->last = std::min<int64_t>(header.highest, present);
  state_->chain_section.resize(static_cast<size_t>(header.record_length));
  return true;
}

bool DataFileScanner::NextHead(int32_t& number, std::span<const uint8_t>& head) {
  State& s = *state_;
  const int length = s.header.record_length;
  while (s.next >= 1 && s.next <= s.last) {
    const int64_t current = s.next++;
    const uint8_t* section = s.file.Peek(current * length, length);
    if (!section) {
      // Setting next to 0 ends this scan and every later call after a read failure.
      s.next = 0;
      return false;
    }
    // Deleted sections and continuations have a non-zero start.
    if ((section[0] | section[1] | section[2] | section[3]) != 0) continue;
    // `used` comes from the section's trailer and is capped below to the data area.
    size_t used = section[length - kTrailer] | section[length - kTrailer + 1] << 8;
    number = static_cast<int32_t>(current);
    // The head points into SectionFile's window, so ReadWhole or the next NextHead may replace
    // those bytes.
    head = std::span<const uint8_t>(section, std::min<size_t>(used, static_cast<size_t>(length - kTrailer)));
    return true;
  }
  return false;
}

bool DataFileScanner::ReadWhole(int32_t number, std::vector<uint8_t>& record) {
  return ReadChain(state_->file, state_->header, number, state_->chain_section, record);
}

bool ReadDataFile(const std::string& path, DataFileContents& contents, std::string& error) {
  // Earlier contents are cleared even when the open then fails.
  contents = DataFileContents{};
  DataFileScanner scanner;
  if (!scanner.Open(path, error)) return false;
  contents.header = scanner.header();
  int32_t number = 0;
  std::span<const uint8_t> head;
  std::vector<uint8_t> record;
  while (scanner.NextHead(number, head)) {
    // A broken chain is recorded by number, and the scan goes on to the next head.
    if (scanner.ReadWhole(number, record))
      contents.records.push_back({number, record});
    else
      contents.unreadable.push_back(number);
  }
  contents.cut_short = scanner.CutShort();
  return true;
}

bool ReadIndexKeyCounts(const std::string& path, int index_count, std::vector<int32_t>& counts,
                        std::string& error) {
  counts.clear();
  SectionFile file;
  if (!file.Open(path, error)) return false;
  int64_t slot = 0;
  std::vector<uint8_t> key_header(kKeyHeaderLength);
  // Each index's key header sits at `slot`, and at most kMaxIndexes headers are read whatever
  // index_count says.
  for (int index = 1; index <= index_count && index <= kMaxIndexes; ++index) {
    // A key header that cannot be read gives a page length of 0, which fails the check below.
    int32_t page_length = file.Read(slot, key_header) ? base::ByteReader(key_header).I32(12) : 0;
    // Checked before any arithmetic: a stored length may be any 32-bit value.
    if (page_length < 564 + 62 || page_length > 564 + 62 * 30 || (page_length - 564) % 62 != 0) {
      error = path + ": invalid key header of index " + std::to_string(index);
      return false;
    }
    // The key count is the 32-bit value at offset 22 of the key header.
    counts.push_back(base::ByteReader(key_header).I32(22));
    // The next index's key header starts one page length further on.
    slot += page_length;
  }
  return true;
}

}  // namespace vorn::catalog
