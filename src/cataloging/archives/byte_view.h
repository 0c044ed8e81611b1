// A bounded little-endian view over bytes read from an archive. Every access
// outside the view yields zero (or is clipped), so a parser that checks its
// lengths first can never read past its buffer even when it errs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cataloging/archives/byte_source.h"

namespace vorn::archives {

class ByteView {
 public:
  ByteView() = default;
  ByteView(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit ByteView(const std::vector<uint8_t>& bytes) : data_(bytes.data()), size_(bytes.size()) {}

  size_t size() const { return size_; }
  // True when [offset, offset + count) lies inside the view.
  bool Covers(size_t offset, size_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  uint8_t U8(size_t offset) const { return Covers(offset, 1) ? data_[offset] : 0; }
  uint16_t U16(size_t offset) const;
  uint32_t U32(size_t offset) const;
  // True when the bytes at `offset` equal `text`.
  bool Matches(size_t offset, const char* text) const;
  // The part of [offset, offset + count) that lies inside the view.
  ByteView Sub(size_t offset, size_t count) const;
  std::string Text() const;
  // The bytes before the first zero byte within [offset, offset + max).
  std::string ZeroEnded(size_t offset, size_t max) const;

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// Reads up to `count` bytes at `offset` into `buffer`, which is resized to the
// number of bytes actually read. Callers bound `count` first (a fixed header
// size, or a length checked against the source's size).
size_t ReadBlock(ByteSource& source, uint64_t offset, size_t count, std::vector<uint8_t>& buffer);

}  // namespace vorn::archives
