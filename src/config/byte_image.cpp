/*
 * Reads and writes fields of record byte images: integers lowest byte first, and strings as a
 * length byte followed by a fixed-capacity area.
 */
#include "config/byte_image.h"

#include <algorithm>

namespace vorn::config {

uint16_t GetU16(std::span<const uint8_t> image, size_t at) {
  return static_cast<uint16_t>(image[at] | (image[at + 1] << 8));
}

int32_t GetI32(std::span<const uint8_t> image, size_t at) {
  uint32_t value = 0;
  // Walks from the top byte down, so bytes 01 02 03 04 give 0x04030201.
  for (int i = 3; i >= 0; --i) value = (value << 8) | image[at + i];
  return static_cast<int32_t>(value);
}

void PutU16(std::span<uint8_t> image, size_t at, uint16_t value) {
  image[at] = static_cast<uint8_t>(value & 0xFF);
  image[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutI32(std::span<uint8_t> image, size_t at, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

std::string GetString(std::span<const uint8_t> image, size_t at, size_t capacity) {
  // A length byte of 200 in a string[12] still yields only 12 characters.
  size_t length = std::min<size_t>(image[at], capacity);
  const uint8_t* first = image.data() + at + 1;
  return std::string(first, first + length);
}

void PutString(std::span<uint8_t> image, size_t at, size_t capacity, std::string_view text) {
  size_t length = std::min(text.size(), capacity);
  image[at] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, image.begin() + at + 1);
  // Clears the rest of the field after the text, so a shorter text leaves no earlier characters
  // behind.
  std::fill(image.begin() + at + 1 + length, image.begin() + at + 1 + capacity, 0);
}

}  // namespace vorn::config
