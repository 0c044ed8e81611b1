// Where an archive's bytes come from: a size and positioned reads. The readers
// only ever see this interface, so they run the same on a host file, on a file
// of a drive image, or on bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorn::archives {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Total number of bytes.
  virtual uint64_t Size() const = 0;
  // Copies up to `count` bytes from `offset` into `out` and returns how many
  // were copied: fewer at the end of the bytes or after a read error.
  virtual size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) = 0;
};

// Bytes held in memory (tests, fuzz targets).
class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  explicit MemorySource(const std::vector<uint8_t>& bytes)
      : data_(bytes.data()), size_(bytes.size()) {}
  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) override;

 private:
  const uint8_t* data_;
  size_t size_;
};

// A regular host file opened read-only. Reads go through a window buffer so
// that walking many small headers costs few system calls.
class FileSource : public ByteSource {
 public:
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Opens `path`; null when it cannot be opened or is not a regular file.
  static std::unique_ptr<FileSource> Open(const std::string& path);

  uint64_t Size() const override { return size_; }
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) override;

 private:
  FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
  bool FillWindow(uint64_t offset);

  int fd_;
  uint64_t size_;
  std::vector<uint8_t> window_;
  uint64_t window_start_ = 0;
};

// Reads up to `count` bytes at `offset` into `buffer`, which is resized to the
// number of bytes actually read. Callers bound `count` first (a fixed header
// size, or a length checked against the source's size).
size_t ReadBlock(ByteSource& source, uint64_t offset, size_t count, std::vector<uint8_t>& buffer);

}  // namespace vorn::archives
