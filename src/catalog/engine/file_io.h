// The engine's file layer: POSIX descriptors behind a small interface so that
// tests can inject failures (disk full, I/O errors). Every call returns an
// engine error code, 0 on success:
//   missing file 9903, missing directory 9900, too many open files 9901,
//   bad descriptor 9904, short read 10070, short write / no space 10075,
//   I/O error 10110, anything else 10140.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn::engine {

class FileIo {
 public:
  virtual ~FileIo() = default;
  // Creates (truncating) a file for reading and writing.
  virtual int Create(const std::string& path, int& fd);
  // Opens an existing file for reading and writing.
  virtual int Open(const std::string& path, int& fd);
  virtual int Close(int fd);
  // Reads exactly `size` bytes at `offset`.
  virtual int Read(int fd, std::int64_t offset, void* buffer, std::size_t size);
  // Writes exactly `size` bytes at `offset`.
  virtual int Write(int fd, std::int64_t offset, const void* data, std::size_t size);
  // Makes bytes [offset, offset + size) read as zeros: those inside the
  // file are written, and the file grows by the rest without writing it
  // (a full disk then shows when data is written there).
  virtual int Extend(int fd, std::int64_t offset, std::int64_t size);
  // Sets aside disk room for bytes [offset, offset + size) without changing
  // the file's size, so that writing them later cannot find the disk full
  // (10075 when the disk has no room, 10140 when the file system cannot set
  // room aside).
  virtual int Reserve(int fd, std::int64_t offset, std::int64_t size);
  // Gives back what Reserve set aside beyond the file's end, up to `end`.
  virtual int ReleaseReserved(int fd, std::int64_t end);
  // The file's size in bytes.
  virtual int Size(int fd, std::int64_t& size);
  // Makes the file's contents durable (fsync).
  virtual int Sync(int fd);
  virtual int Remove(const std::string& path);
  virtual bool Exists(const std::string& path);
};

// The layer in use; SetFileIo(nullptr) restores the POSIX one.
FileIo& CurrentFileIo();
void SetFileIo(FileIo* io);

// Maps an errno value after a failed call on `path` (may be empty).
int MapErrno(int err, const std::string& path);

}  // namespace vorn::engine
