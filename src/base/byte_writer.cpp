#include "base/byte_writer.h"

#include <algorithm>

#include "base/little_endian.h"

namespace vorn::base {

void ByteWriter::PutU16(size_t offset, uint16_t value) {
  if (offset >= bytes_.size()) return;
  if (bytes_.size() - offset >= 2) {
    StoreU16(bytes_.data() + offset, value);
    return;
  }
  PutU8(offset, static_cast<uint8_t>(value));
  PutU8(offset + 1, static_cast<uint8_t>(value >> 8));
}

void ByteWriter::PutU32(size_t offset, uint32_t value) {
  if (offset >= bytes_.size()) return;
  if (bytes_.size() - offset >= 4) {
    StoreU32(bytes_.data() + offset, value);
    return;
  }
  PutU16(offset, static_cast<uint16_t>(value));
  PutU16(offset + 2, static_cast<uint16_t>(value >> 16));
}

void ByteWriter::PutLengthPrefixed(size_t offset, size_t capacity, std::string_view text) {
  if (offset >= bytes_.size()) return;
  const size_t length = std::min(text.size(), capacity);
  PutU8(offset, static_cast<uint8_t>(length));
  for (size_t i = 0; i < capacity && offset + 1 + i < bytes_.size(); ++i)
    PutU8(offset + 1 + i, i < length ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace vorn::base
