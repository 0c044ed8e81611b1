// Little-endian field access for the catalog's fixed byte images. Readers
// treat bytes beyond the end of the image as zero, so a short or damaged
// image never leads to a read past its buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vorn::catalog {

uint8_t GetByte(std::span<const uint8_t> image, size_t offset);
int32_t GetLong(std::span<const uint8_t> image, size_t offset);
uint16_t GetWord(std::span<const uint8_t> image, size_t offset);
// A string[capacity] at offset: the length byte is capped at the capacity.
std::string GetString(std::span<const uint8_t> image, size_t offset, int capacity);
// The same into `out`, reusing its storage.
void GetString(std::span<const uint8_t> image, size_t offset, int capacity, std::string& out);

void PutByte(std::span<uint8_t> image, size_t offset, uint8_t value);
void PutLong(std::span<uint8_t> image, size_t offset, int32_t value);
void PutWord(std::span<uint8_t> image, size_t offset, uint16_t value);
// Writes a string[capacity]: text cut to the capacity, the rest of the field
// zero.
void PutString(std::span<uint8_t> image, size_t offset, int capacity, std::string_view text);

}  // namespace vorn::catalog
