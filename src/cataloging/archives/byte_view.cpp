/*
 * Implements ByteView's little-endian reads. Each one checks Covers before touching memory, so no
 * read leaves data_[0, size_). Sub and ZeroEnded clip their ranges to the view instead of failing.
 */
#include "cataloging/archives/byte_view.h"

#include <algorithm>
#include <cstring>

namespace vorn::archives {

uint16_t ByteView::U16(size_t offset) const {
  if (!Covers(offset, 2)) return 0;
  // Low byte first: bytes 34 12 give 0x1234. A value only partly inside the view reads as 0.
  return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
}

uint32_t ByteView::U32(size_t offset) const {
  if (!Covers(offset, 4)) return 0;
  return static_cast<uint32_t>(data_[offset]) | (static_cast<uint32_t>(data_[offset + 1]) << 8) |
         (static_cast<uint32_t>(data_[offset + 2]) << 16) |
         (static_cast<uint32_t>(data_[offset + 3]) << 24);
}

bool ByteView::Matches(size_t offset, const char* text) const {
  size_t n = std::strlen(text);
  return Covers(offset, n) && std::memcmp(data_ + offset, text, n) == 0;
}

ByteView ByteView::Sub(size_t offset, size_t count) const {
  if (offset >= size_) return ByteView();
  // Clipped rather than refused: Sub(8, 10) on a 12-byte view has 4 bytes.
  return ByteView(data_ + offset, std::min(count, size_ - offset));
}

std::string ByteView::Text() const {
  // A default view has a null data_, so the string is not built from it.
  if (size_ == 0) return std::string();
  return std::string(reinterpret_cast<const char*>(data_), size_);
}

std::string ByteView::ZeroEnded(size_t offset, size_t max) const {
  ByteView part = Sub(offset, max);
  // An offset outside the view or a max of 0 gives an empty string.
  if (part.size_ == 0) return std::string();
  // When there is no zero byte, the whole clipped part is taken.
  const uint8_t* end = std::find(part.data_, part.data_ + part.size_, uint8_t{0});
  return std::string(reinterpret_cast<const char*>(part.data_), end - part.data_);
}

size_t ReadBlock(ByteSource& source, uint64_t offset, size_t count, std::vector<uint8_t>& buffer) {
  buffer.resize(count);
  // A count of 0 skips the read and leaves the buffer empty.
  size_t got = count == 0 ? 0 : source.ReadAt(offset, buffer.data(), count);
  buffer.resize(got);
  return got;
}

}  // namespace vorn::archives
