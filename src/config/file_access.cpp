#include "config/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace vorn::config {

namespace {

int ErrorOf(FileOp op) { return DosErrorFromErrno(errno, op); }

// Reads up to `limit` bytes; returns 0 or the DOS-style error.
int ReadAll(int fd, size_t limit, std::vector<uint8_t>& bytes) {
  constexpr size_t kChunk = 16384;
  while (bytes.size() < limit) {
    size_t have = bytes.size();
    size_t want = std::min(kChunk, limit - have);
    bytes.resize(have + want);
    ssize_t got = read(fd, bytes.data() + have, want);
    if (got < 0 && errno == EINTR) {
      bytes.resize(have);
      continue;
    }
    if (got <= 0) {
      bytes.resize(have);
      return got < 0 ? ErrorOf(FileOp::kRead) : 0;
    }
    bytes.resize(have + static_cast<size_t>(got));
  }
  return 0;
}

// Writes every byte; returns 0 or the DOS-style error.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return ErrorOf(FileOp::kWrite);
    if (put == 0) return dos_error::kDiskWriteError;
    done += static_cast<size_t>(put);
  }
  return 0;
}

std::string DirectoryOf(const std::string& path) {
  std::string dir = std::filesystem::path(path).parent_path().string();
  return dir.empty() ? "." : dir;
}

// The permissions the replaced file should have: those of the file it
// replaces, or the usual ones for a new file.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Creates the new file; on success `temp_path` names it.
int CreateTemp(const std::string& path, const std::string& temp_name, std::string& temp_path,
               int& fd) {
  std::string dir = DirectoryOf(path);
  if (temp_name.empty()) {
    std::string pattern = dir + "/" + std::filesystem::path(path).filename().string() + ".XXXXXX";
    fd = mkstemp(pattern.data());
    if (fd < 0) return ErrorOf(FileOp::kWrite);
    temp_path = pattern;
    return 0;
  }
  temp_path = dir + "/" + temp_name;
  if (unlink(temp_path.c_str()) != 0 && errno != ENOENT) return ErrorOf(FileOp::kWrite);
  fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  return fd < 0 ? ErrorOf(FileOp::kWrite) : 0;
}

// Fills, flushes and closes the new file; the descriptor is closed either way.
int FillTemp(int fd, std::span<const uint8_t> bytes, mode_t mode) {
  int error = WriteAll(fd, bytes);
  if (error == 0 && fchmod(fd, mode) != 0) error = ErrorOf(FileOp::kWrite);
  if (error == 0 && fsync(fd) != 0) error = ErrorOf(FileOp::kWrite);
  if (close(fd) != 0 && error == 0) error = ErrorOf(FileOp::kWrite);
  return error;
}

// Makes the rename itself durable; a failure here loses nothing, so it is not
// reported.
void SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int DosErrorFromErrno(int error, FileOp op) {
  switch (error) {
    case ENOENT: return op == FileOp::kRead ? dos_error::kFileNotFound : dos_error::kPathNotFound;
    case ENOTDIR: return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE: return dos_error::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ELOOP:
    case ETXTBSY: return dos_error::kAccessDenied;
    case EBADF: return dos_error::kInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dos_error::kDiskWriteError;
    case EIO: return op == FileOp::kRead ? dos_error::kDiskReadError : dos_error::kDiskWriteError;
    default: return dos_error::kGeneralFailure;
  }
}

FileReadResult ReadFileStart(const std::string& path, size_t limit) {
  FileReadResult result;
  // O_NONBLOCK keeps the open of a pipe without a writer from waiting; such a
  // file is refused below before anything is read.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) result.missing = true;
    else result.dos_error = ErrorOf(FileOp::kRead);
    return result;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) result.dos_error = ErrorOf(FileOp::kRead);
  else if (!S_ISREG(info.st_mode)) result.dos_error = dos_error::kAccessDenied;
  else result.dos_error = ReadAll(fd, limit, result.bytes);
  close(fd);
  if (result.dos_error != 0) result.bytes.clear();
  return result;
}

int ReplaceFile(const std::string& path, std::span<const uint8_t> bytes,
                const std::string& temp_name) {
  // Only a regular file is replaced: a folder, FIFO or device in its place
  // stays where it is.
  struct stat existing {};
  if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
    return dos_error::kAccessDenied;
  mode_t mode = ModeFor(path);
  std::string temp_path;
  int fd = -1;
  int error = CreateTemp(path, temp_name, temp_path, fd);
  if (error != 0) return error;
  error = FillTemp(fd, bytes, mode);
  if (error == 0 && rename(temp_path.c_str(), path.c_str()) != 0) error = ErrorOf(FileOp::kWrite);
  if (error != 0) {
    unlink(temp_path.c_str());
    return error;
  }
  SyncDirectory(DirectoryOf(path));
  return 0;
}

}  // namespace vorn::config
