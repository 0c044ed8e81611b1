// The bytes of one file on a drive, opened read-only.
#pragma once

#include <cstdint>

namespace vorn::dos {

class FileSource {
 public:
  virtual ~FileSource() = default;
  virtual uint32_t Size() const = 0;
  // Reads up to `length` bytes at `offset` into `buffer`; `got` tells how
  // many came (fewer at the end of the file). 0, or a DOS error.
  virtual int ReadAt(uint32_t offset, void* buffer, uint32_t length, uint32_t& got) = 0;
};

}  // namespace vorn::dos
