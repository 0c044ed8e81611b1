// Whole-file reads and crash-safe whole-file replacement for the configuration
// file, with failures as DOS-style error numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vorn::config {

// DOS-style error numbers reported for configuration file failures.
namespace dos_error {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kGeneralFailure = 31;
constexpr int kDiskReadError = 100;
constexpr int kDiskWriteError = 101;
}  // namespace dos_error

enum class FileOp { kRead, kWrite };

// Maps a POSIX errno to the DOS-style number: 2 not found, 3 path not found,
// 4 too many open files, 5 access denied (also for a directory or other
// non-regular file), 6 invalid handle, 100 disk read error, 101 disk write
// error (also a full disk or an exceeded file size limit), else 31.
int DosErrorFromErrno(int error, FileOp op);

struct FileReadResult {
  bool missing = false;  // the file does not exist
  int dos_error = 0;     // 0 when read (or missing)
  std::vector<uint8_t> bytes;
};

// Reads at most `limit` bytes from the start of a regular file. Anything that
// is not a regular file (a directory, a pipe, a device) is refused with
// "access denied" instead of being opened for reading.
FileReadResult ReadFileStart(const std::string& path, size_t limit);

// Replaces the file at `path` with `bytes`, never leaving a partial file: the
// bytes go to a new file in the same directory, are flushed to the disk, and
// only then is that file renamed over `path`. On failure the old file is left
// as it was, the new one removed, and the DOS-style error number returned
// (0 on success). `temp_name` names the new file (a file name in the same
// directory as `path`); when empty a unique name is made.
int ReplaceFile(const std::string& path, std::span<const uint8_t> bytes,
                const std::string& temp_name = "");

}  // namespace vorn::config
