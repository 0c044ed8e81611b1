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

// Bytes read through a window buffer, so that walking many small headers
// costs few reads of the file below. A source of this kind gives its size
// and the plain positioned read that fills the window.
class WindowedSource : public ByteSource {
 public:
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) final;

 protected:
  explicit WindowedSource(size_t window_size) : window_size_(window_size) {}
  // Reads up to `count` bytes at `offset` into `out` and sets *got to how
  // many were read (fewer only at the end of the bytes); false on a read
  // error.
  virtual bool ReadRaw(uint64_t offset, uint8_t* out, size_t count, size_t* got) = 0;

 private:
  bool FillWindow(uint64_t offset);

  size_t window_size_;
  std::vector<uint8_t> window_;
  uint64_t window_start_ = 0;
};

// A regular host file opened read-only, read a window at a time.
class FileSource : public WindowedSource {
 public:
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Opens `path`; null when it cannot be opened or is not a regular file.
  static std::unique_ptr<FileSource> Open(const std::string& path);

  uint64_t Size() const override { return size_; }

 private:
  FileSource(int fd, uint64_t size);
  bool ReadRaw(uint64_t offset, uint8_t* out, size_t count, size_t* got) override;

  int fd_;
  uint64_t size_;
};

// Reads up to `count` bytes at `offset` into `buffer`, which is resized to the
// number of bytes actually read. Callers bound `count` first (a fixed header
// size, or a length checked against the source's size).
size_t ReadBlock(ByteSource& source, uint64_t offset, size_t count, std::vector<uint8_t>& buffer);

}  // namespace vorn::archives
