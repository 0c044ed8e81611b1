// Random-access bytes of an image: a host file, or memory (tests, fuzzing).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn::dos {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t Size() const = 0;
  // Reads exactly `length` bytes at `offset`; false on a short read or error.
  virtual bool ReadAt(uint64_t offset, void* buffer, size_t length) = 0;
  // Writes exactly `length` bytes at `offset`; false when not writable.
  virtual bool WriteAt(uint64_t offset, const void* buffer, size_t length) = 0;
};

// A host file opened read-only, or read/write when `writable`.
class FileByteSource : public ByteSource {
 public:
  ~FileByteSource() override;
  // 0, or the DOS error of the failed open.
  int Open(const std::string& path, bool writable);
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, void* buffer, size_t length) override;
  bool WriteAt(uint64_t offset, const void* buffer, size_t length) override;
  bool Sync();

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(uint64_t offset, void* buffer, size_t length) override;
  bool WriteAt(uint64_t offset, const void* buffer, size_t length) override;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// errno of a failed host call as a DOS error number.
int DosErrorFromErrno(int error_number);

}  // namespace vorn::dos
