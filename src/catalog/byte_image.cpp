/*
 * Reads and writes little-endian integers and length-prefixed strings in a byte image. Every byte
 * access goes through GetByte or PutByte, so offsets outside the image read as zero and writes
 * there are dropped. A string field is one length byte followed by `capacity` bytes.
 */
#include "catalog/byte_image.h"

#include <algorithm>

namespace vorn::catalog {

uint8_t GetByte(std::span<const uint8_t> image, size_t offset) {
  return offset < image.size() ? image[offset] : 0;
}

int32_t GetLong(std::span<const uint8_t> image, size_t offset) {
  uint32_t value = 0;
  // The value is built from the highest byte down: bytes 01 02 03 04 give 0x04030201.
  for (int i = 3; i >= 0; --i) value = (value << 8) | GetByte(image, offset + i);
  return static_cast<int32_t>(value);
}

uint16_t GetWord(std::span<const uint8_t> image, size_t offset) {
  return static_cast<uint16_t>(GetByte(image, offset) | (GetByte(image, offset + 1) << 8));
}

std::string GetString(std::span<const uint8_t> image, size_t offset, int capacity) {
  std::string text;
  GetString(image, offset, capacity, text);
  return text;
}

void GetString(std::span<const uint8_t> image, size_t offset, int capacity, std::string& out) {
  // The stored length is capped at the capacity: a length byte of 200 with capacity 12 gives 12.
  const size_t length = static_cast<size_t>(std::min<int>(GetByte(image, offset), capacity));
  // Counts the bytes that actually lie in the image. Example: an image of 10 bytes, offset 5 and
  // length 8 give min(8, 4) = 4 copied bytes; the resize below then pads the string with zeros to
  // 8.
  const size_t present = image.size() > offset + 1 ? std::min(length, image.size() - offset - 1) : 0;
  out.assign(reinterpret_cast<const char*>(image.data()) + offset + 1, present);
  // The result always has exactly `length` characters, whatever the image held.
  out.resize(length, '\0');
}

void PutByte(std::span<uint8_t> image, size_t offset, uint8_t value) {
  if (offset < image.size()) image[offset] = value;
}

void PutLong(std::span<uint8_t> image, size_t offset, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) PutByte(image, offset + i, static_cast<uint8_t>(bits >> (8 * i)));
}

void PutWord(std::span<uint8_t> image, size_t offset, uint16_t value) {
  PutByte(image, offset, static_cast<uint8_t>(value & 0xFF));
  PutByte(image, offset + 1, static_cast<uint8_t>(value >> 8));
}

void PutString(std::span<uint8_t> image, size_t offset, int capacity, std::string_view text) {
  size_t length = std::min(text.size(), static_cast<size_t>(capacity));
  // Text longer than the capacity is cut, and the length byte records the cut length.
  PutByte(image, offset, static_cast<uint8_t>(length));
  // Bytes after the text are zeroed, so nothing left from an earlier, longer value survives in the
  // field.
  for (int i = 0; i < capacity; ++i)
    PutByte(image, offset + 1 + i, i < static_cast<int>(length) ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace vorn::catalog
