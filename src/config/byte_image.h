// Field access inside fixed-size byte images of stored records: little-endian
// integers and length-prefixed strings (a string[n] takes n + 1 bytes, the first
// holding the length). Callers pass offsets that lie inside the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vorn::config {

uint16_t GetU16(std::span<const uint8_t> image, size_t at);
int32_t GetI32(std::span<const uint8_t> image, size_t at);
void PutU16(std::span<uint8_t> image, size_t at, uint16_t value);
void PutI32(std::span<uint8_t> image, size_t at, int32_t value);

// Reads a string[capacity] at `at`; a stored length above the capacity is cut to it.
std::string GetString(std::span<const uint8_t> image, size_t at, size_t capacity);
// Writes a string[capacity] at `at`: length byte, the characters (cut to the
// capacity), zeros up to the end of the field.
void PutString(std::span<uint8_t> image, size_t at, size_t capacity, std::string_view text);

inline bool GetBool(std::span<const uint8_t> image, size_t at) { return image[at] != 0; }
inline void PutBool(std::span<uint8_t> image, size_t at, bool value) {
  image[at] = value ? 1 : 0;
}

}  // namespace vorn::config
