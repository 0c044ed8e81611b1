/*
 * Implements the ByteReader reads that return text or a sub-view. Each one clips through Covers or
 * Sub, so a damaged offset or length gives an empty or short result instead of a read past the
 * data.
 */
#include "base/byte_reader.h"

#include <algorithm>
#include <cstring>

namespace vorn::base {

bool ByteReader::Matches(size_t offset, std::string_view text) const {
  // The empty-text test keeps memcmp away from the null data of a default-built view.
  return Covers(offset, text.size()) &&
         (text.empty() || std::memcmp(data_ + offset, text.data(), text.size()) == 0);
}

ByteReader ByteReader::Sub(size_t offset, size_t count) const {
  // An offset at or past the end gives an empty view, and the count is clipped to what remains: a
  // 10-byte view with Sub(8, 5) covers 2 bytes.
  if (offset >= size_) return ByteReader();
  return ByteReader(data_ + offset, std::min(count, size_ - offset));
}

std::string ByteReader::Text() const {
  // A default view has null data, so it must not reach the string constructor.
  if (size_ == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(data_), size_);
}

std::string ByteReader::ZeroEnded(size_t offset, size_t max) const {
  ByteReader part = Sub(offset, max);
  if (part.size_ == 0) return std::string();
  const uint8_t* end = std::find(part.data_, part.data_ + part.size_, uint8_t{0});
  const auto length = static_cast<size_t>(end - part.data_);
  return std::string(reinterpret_cast<const char*>(part.data_), length);
}

std::string ByteReader::LengthPrefixed(size_t offset, size_t capacity) const {
  std::string text;
  LengthPrefixed(offset, capacity, text);
  return text;
}

void ByteReader::LengthPrefixed(size_t offset, size_t capacity, std::string& out) const {
  // With a 5-byte view, offset 0, length byte 9 and capacity 20, present holds 4 bytes and the
  // resize pads the string to 9 characters with zeros.
  const size_t length = std::min<size_t>(U8(offset), capacity);
  ByteReader present = Sub(offset + 1, length);
  if (present.size_ == 0)
    out.clear();
  else
    out.assign(reinterpret_cast<const char*>(present.data_), present.size_);
  out.resize(length, '\0');
}

}  // namespace vorn::base
