/*
 * Gives image bytes through two random-access backends: a host file descriptor read and written
 * with pread/pwrite, and an in-memory vector that stays at its initial length. Open accepts only a
 * regular file, and DosErrorFromErrno turns host errno values into the DOS error numbers the
 * callers return.
 */
#include "dos/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/dos_errors.h"

namespace vorn::dos {

int DosErrorFromErrno(int error_number) {
  // Any errno not listed becomes kGeneralFailure; a read-only file system, a symlink loop and a
  // directory all collapse into access denied.
  switch (error_number) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES: case EPERM: case EROFS: case ELOOP: case EISDIR: case ETXTBSY:
      return kAccessDenied;
    case EMFILE: case ENFILE: return kTooManyOpenFiles;
    case ENOMEM: return kInsufficientMemory;
    default: return kGeneralFailure;
  }
}

FileByteSource::~FileByteSource() {
  if (fd_ >= 0) close(fd_);
}

int FileByteSource::Open(const std::string& path, bool writable) {
  // O_NONBLOCK keeps a FIFO or a device in the image's place from holding the
  // open (it has no effect on a regular file); they are refused below.
  int fd = open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return DosErrorFromErrno(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kAccessDenied;
  }
  // A failed open returns above and leaves any earlier descriptor in use; only a successful open
  // replaces it.
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  // The size is taken once at open and WriteAt never updates it, so ReadAt refuses bytes past this
  // size even after writes have grown the file.
  size_ = static_cast<uint64_t>(st.st_size);
  return kOk;
}

bool FileByteSource::ReadAt(uint64_t offset, void* buffer, size_t length) {
  // Written as length > size_ - offset so offset + length cannot overflow; with size 100, offset
  // 90 and length 20 the read fails before pread is called.
  if (fd_ < 0 || offset > size_ || length > size_ - offset) return false;
  auto* out = static_cast<char*>(buffer);
  while (length > 0) {
    ssize_t got = pread(fd_, out, length, static_cast<off_t>(offset));
    // An interrupted call is retried; a zero return (end of file, a file that shrank) fails
    // instead of looping for ever.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<uint64_t>(got);
    length -= static_cast<size_t>(got);
  }
  return true;
}

bool FileByteSource::WriteAt(uint64_t offset, const void* buffer, size_t length) {
  if (fd_ < 0) return false;
  auto* in = static_cast<const char*>(buffer);
  while (length > 0) {
    ssize_t put = pwrite(fd_, in, length, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    in += put;
    offset += static_cast<uint64_t>(put);
    length -= static_cast<size_t>(put);
  }
  return true;
}

bool FileByteSource::Sync() { return fd_ >= 0 && fsync(fd_) == 0; }

bool MemoryByteSource::ReadAt(uint64_t offset, void* buffer, size_t length) {
  if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
  if (length > 0) std::memcpy(buffer, bytes_.data() + offset, length);
  return true;
}

bool MemoryByteSource::WriteAt(uint64_t offset, const void* buffer, size_t length) {
  // The memory source never grows: a write past the end fails, where the file source would extend
  // the file.
  if (offset > bytes_.size() || length > bytes_.size() - offset) return false;
  if (length > 0) std::memcpy(bytes_.data() + offset, buffer, length);
  return true;
}

}  // namespace vorn::dos
