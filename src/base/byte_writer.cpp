/*
 * Bounded little-endian field writes into the span of a ByteWriter. A field that fits whole goes
 * through StoreU16 or StoreU32; one cut by the image's end is split into smaller writes, so its
 * low bytes still land and the rest are dropped.
 */
#include "base/byte_writer.h"

#include <algorithm>

#include "base/little_endian.h"

namespace vorn::base {

void ByteWriter::PutU16(size_t offset, uint16_t value) {
  if (offset >= bytes_.size()) return;
  // With a 3-byte image, PutU16 at offset 2 stores only the low byte.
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
  // The field's bytes that lie inside the image: the text, then zeros.
  const size_t room = std::min(capacity, bytes_.size() - offset - 1);
  const size_t copied = std::min(length, room);
  uint8_t* field = bytes_.data() + offset + 1;
  std::copy_n(text.data(), copied, field);
  // Zeroing the rest of the field clears any longer text stored there before.
  std::fill(field + copied, field + room, uint8_t{0});
}

}  // namespace vorn::base
