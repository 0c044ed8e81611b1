// A bounded view over bytes read from a file (a catalog record, a
// configuration section, an archive header), with little-endian field
// access. Every byte outside the view reads as zero and a sub-view is
// clipped to the view, so a parser never reads past its buffer even when
// the bytes are damaged or cut short.
//
// Length-prefixed strings are those of the stored records: a string[n]
// takes n + 1 bytes, the first holding the length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/little_endian.h"

namespace vorn::base {

class ByteReader {
 public:
  ByteReader() = default;
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  ByteReader(std::span<const uint8_t> bytes) : data_(bytes.data()), size_(bytes.size()) {}

  size_t size() const { return size_; }
  // True when [offset, offset + count) lies inside the view.
  bool Covers(size_t offset, size_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }

  uint8_t U8(size_t offset) const { return offset < size_ ? data_[offset] : 0; }
  // A field that runs past the end keeps the bytes that are there.
  uint16_t U16(size_t offset) const {
    if (Covers(offset, 2)) return LoadU16(data_ + offset);
    return offset < size_ ? data_[offset] : 0;
  }
  uint32_t U32(size_t offset) const {
    if (Covers(offset, 4)) return LoadU32(data_ + offset);
    return offset < size_ ? U16(offset) | (uint32_t{U16(offset + 2)} << 16) : 0;
  }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
  uint64_t U64(size_t offset) const {
    return offset < size_ ? U32(offset) | (uint64_t{U32(offset + 4)} << 32) : 0;
  }
  bool Bool(size_t offset) const { return U8(offset) != 0; }

  // True when the bytes at `offset` equal `text`.
  bool Matches(size_t offset, std::string_view text) const;
  // The part of [offset, offset + count) that lies inside the view.
  ByteReader Sub(size_t offset, size_t count) const;
  // The whole view as a string of bytes.
  std::string Text() const;
  // The bytes before the first zero byte within [offset, offset + max).
  std::string ZeroEnded(size_t offset, size_t max) const;
  // The string[capacity] at `offset`: the length byte is capped at the
  // capacity; characters beyond the view read as zero bytes.
  std::string LengthPrefixed(size_t offset, size_t capacity) const;
  // The same into `out`, reusing its storage.
  void LengthPrefixed(size_t offset, size_t capacity, std::string& out) const;

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace vorn::base
