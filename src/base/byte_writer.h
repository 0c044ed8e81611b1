// Little-endian field writes into a fixed byte image (a record or section
// about to be stored). Bytes that would fall outside the image are dropped,
// so a writer never writes past its buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vorn::base {

class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

  void PutU8(size_t offset, uint8_t value) {
    if (offset < bytes_.size()) bytes_[offset] = value;
  }
  void PutU16(size_t offset, uint16_t value);
  void PutU32(size_t offset, uint32_t value);
  void PutI32(size_t offset, int32_t value) { PutU32(offset, static_cast<uint32_t>(value)); }
  void PutBool(size_t offset, bool value) { PutU8(offset, value ? 1 : 0); }
  // Writes a string[capacity]: the length byte, the text cut to the
  // capacity, zeros up to the end of the field.
  void PutLengthPrefixed(size_t offset, size_t capacity, std::string_view text);

 private:
  std::span<uint8_t> bytes_;
};

}  // namespace vorn::base
