// Reading the fixed-length sections of a data file straight from its
// descriptor, many at a time, and the variable-length records they chain.
// Used by passes over a whole data file (rebuild, reading records in
// record-number order). Private to the engine.
#pragma once

#include <cstdint>
#include <vector>

namespace vorn::engine {

int FileSize(int fd, std::int64_t& size);

// Reads the sections of a data file: forwards through a window of many
// sections for a scan, one at a time for a chain, so that following a chain
// never moves the scan window.
class SectionReader {
 public:
  // `fd` stays open while the reader is used; the file does not change.
  int Open(int fd, std::int32_t length);

  std::int32_t length() const { return length_; }
  // Whole sections in the file, the header (section 0) included.
  std::int32_t count() const { return count_; }

  // Section n (1 <= n) of a forward scan; 10070 beyond the end.
  int Scan(std::int32_t n, const std::uint8_t*& section);
  // Section n of a chain.
  int Fetch(std::int32_t n, const std::uint8_t*& section);

 private:
  bool Held(std::int32_t n) const { return n >= first_ && n < first_ + held_; }
  std::int64_t Offset(std::int32_t n) const { return static_cast<std::int64_t>(n) * length_; }
  std::size_t Bytes(std::int32_t sections) const {
    return static_cast<std::size_t>(sections) * static_cast<std::size_t>(length_);
  }

  int fd_ = -1;
  std::int32_t length_ = 0;
  std::int32_t count_ = 0;
  std::vector<std::uint8_t> window_;
  std::int32_t first_ = 0;
  std::int32_t held_ = 0;
  std::vector<std::uint8_t> single_;
};

// Reads the record whose head section `section` (number `head`) the scan
// found, following its chain. A chain that is not sound gives 10415 (a
// loop, more than 2048 continuations, more than 65520 bytes, a section
// that is no continuation, a used length beyond its section) or 10070 (a
// link past the end of the file).
int ReadChain(SectionReader& reader, std::int32_t head, const std::uint8_t* section,
              std::vector<std::uint8_t>& record);

// Whether a section read as it is on disk is the head of an active record.
bool IsActiveHead(const std::uint8_t* section);

}  // namespace vorn::engine
