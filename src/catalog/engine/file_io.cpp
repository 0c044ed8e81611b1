/*
 * Holds the default POSIX file layer behind FileIo and the mapping from errno values to engine
 * codes. A process-wide pointer picks the layer in use; it starts at a static POSIX instance, and
 * SetFileIo swaps another one in. Read and Write loop over pread and pwrite until every byte has
 * moved, retrying after EINTR. Extend grows a file so that it reads as zeros. Reserve sets disk
 * room aside past the end without changing the size, and ReleaseReserved gives that room back by
 * cutting the file to its own size.
 */
#include "catalog/engine/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalog/engine/isam.h"

namespace vorn::engine {
namespace {

FileIo g_posix;
FileIo* g_current = &g_posix;

// Whether the folder part of `path` exists (to tell 9900 from 9903).
bool FolderExists(const std::string& path) {
  // For "/a/b.DAT" the folder is "/a". For "/b.DAT" it is "/". A name with no slash counts as
  // having its folder present.
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int MapErrno(int err, const std::string& path) {
  switch (err) {
    // A missing file inside a folder that exists gives 9903; if the folder is missing too, the
    // result is 9900.
    case ENOENT: return FolderExists(path) ? kIsamFileNotFound : kIsamPathNotFound;
    case ENOTDIR: return kIsamPathNotFound;
    case EMFILE:
    case ENFILE: return kIsamTooManyOpenFiles;
    case EBADF: return kIsamInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kIsamDiskFull;
    case EIO: return kIsamCriticalError;
    default: return kIsamOtherDosError;
  }
}

namespace {

// Opens with O_NONBLOCK, so that a FIFO or a device in the file's place cannot
// hold the open, and keeps the descriptor only for a regular file (with
// O_NONBLOCK cleared again). Anything else is 10140, never a wait.
int OpenRegular(const std::string& path, int flags, int& fd) {
  // The mode 0666 is still reduced by the process umask. O_CLOEXEC keeps the descriptor out of
  // child processes.
  fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return MapErrno(errno, path);
  struct stat st;
  // O_NONBLOCK is cleared with fcntl so that later reads and writes block as usual on the regular
  // file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    fd = -1;
    return kIsamOtherDosError;
  }
  return 0;
}

}  // namespace

int FileIo::Create(const std::string& path, int& fd) {
  // No O_TRUNC on the open: a file is emptied only once it is known to be a
  // regular one.
  if (int code = OpenRegular(path, O_RDWR | O_CREAT, fd)) return code;
  // The file is cut to zero length only after OpenRegular has confirmed it is a regular file.
  if (::ftruncate(fd, 0) != 0) {
    int code = MapErrno(errno, path);
    ::close(fd);
    fd = -1;
    return code;
  }
  return 0;
}

int FileIo::Open(const std::string& path, int& fd) { return OpenRegular(path, O_RDWR, fd); }

int FileIo::Close(int fd) {
  // With an empty path, ENOENT maps to 9903, because a name with no slash counts as having its
  // folder present.
  return ::close(fd) != 0 ? MapErrno(errno, "") : 0;
}

int FileIo::Read(int fd, std::int64_t offset, void* buffer, std::size_t size) {
  auto* p = static_cast<char*>(buffer);
  while (size > 0) {
    // pread may move fewer bytes than asked, so the loop moves the pointer and the offset forward
    // and asks again for the rest.
    ssize_t got = ::pread(fd, p, size, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      return MapErrno(errno, "");
    }
    // A zero return means the file ended before `size` bytes were read.
    if (got == 0) return kIsamReadBeyondEnd;
    p += got;
    offset += got;
    size -= static_cast<std::size_t>(got);
  }
  return 0;
}

int FileIo::Write(int fd, std::int64_t offset, const void* data, std::size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t put = ::pwrite(fd, p, size, offset);
    if (put < 0) {
      if (errno == EINTR) continue;
      return MapErrno(errno, "");
    }
    // A write that moves no bytes is reported as a full disk.
    if (put == 0) return kIsamDiskFull;
    p += put;
    offset += put;
    size -= static_cast<std::size_t>(put);
  }
  return 0;
}

int FileIo::Extend(int fd, std::int64_t offset, std::int64_t size) {
  // The shared 64 KiB block of zeros is written in pieces, so the zeroing needs no memory that
  // grows with `size`.
  static const std::uint8_t kZeros[1 << 16] = {};
  struct stat st;
  if (::fstat(fd, &st) != 0) return MapErrno(errno, "");
  const std::int64_t end = offset + size;
  // Only the part of the range that lies inside the current file is written. Example: size 1000,
  // offset 800, size argument 500 gives end 1300 and inside 1000, so bytes 800..999 are zeroed and
  // the file is grown to 1300. With offset 1200, inside is 1200, so nothing is written.
  const std::int64_t inside = std::min(end, std::max<std::int64_t>(st.st_size, offset));
  for (std::int64_t from = offset; from < inside; from += static_cast<std::int64_t>(sizeof kZeros)) {
    const auto piece = static_cast<std::size_t>(std::min<std::int64_t>(sizeof kZeros, inside - from));
    if (int code = Write(fd, from, kZeros, piece)) return code;
  }
  // When the whole range already lay inside the file, its size stays unchanged.
  if (end <= st.st_size) return 0;
  // Growing with ftruncate leaves the new bytes unwritten; they read as zeros.
  while (::ftruncate(fd, end) != 0)
    if (errno != EINTR) return MapErrno(errno, "");
  return 0;
}

int FileIo::Reserve(int fd, std::int64_t offset, std::int64_t size) {
  // FALLOC_FL_KEEP_SIZE allocates blocks without changing st_size, so Size and Extend still see
  // the old end.
  while (::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, size) != 0) {
    if (errno == EINTR) continue;
    return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? kIsamDiskFull : kIsamOtherDosError;
  }
  return 0;
}

int FileIo::ReleaseReserved(int fd, std::int64_t end) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return MapErrno(errno, "");
  // When `end` does not pass the current size, nothing past the end is held for that range, so
  // nothing is done.
  if (end <= st.st_size) return 0;
  // Cutting the file to its own size drops the blocks set aside past its end.
  while (::ftruncate(fd, st.st_size) != 0)
    if (errno != EINTR) return MapErrno(errno, "");
  return 0;
}

int FileIo::Size(int fd, std::int64_t& size) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return MapErrno(errno, "");
  size = st.st_size;
  return 0;
}

int FileIo::Sync(int fd) {
  return ::fsync(fd) != 0 ? MapErrno(errno, "") : 0;
}

int FileIo::Remove(const std::string& path) {
  // The path is passed to MapErrno, so deleting a missing file returns 9903 and deleting from a
  // missing folder returns 9900.
  return ::unlink(path.c_str()) != 0 ? MapErrno(errno, path) : 0;
}

bool FileIo::Exists(const std::string& path) {
  struct stat st;
  // Anything stat can find counts as existing, a directory included.
  return ::stat(path.c_str(), &st) == 0;
}

FileIo& CurrentFileIo() { return *g_current; }

// Only the pointer is stored; the layer passed in stays owned by the caller and must outlive its
// use.
void SetFileIo(FileIo* io) { g_current = io ? io : &g_posix; }

}  // namespace vorn::engine
