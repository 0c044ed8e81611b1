// A file on a drive opened for reading only (archives inside images and
// folders): its size and its bytes at any offset.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "dos/drive_table.h"
#include "dos/file_source.h"

namespace vorn::dos {

class ReadOnlyFile {
 public:
  // Opens the DOS path (relative names allowed). 0, or kFileNotFound,
  // kPathNotFound, kTooManyOpenFiles, kAccessDenied (a directory, a link or
  // a device), kInvalidDrive, kNotReady. Closes what was open before.
  int Open(DriveTable& drives, std::string_view dos_path);
  bool IsOpen() const { return source_ != nullptr; }
  // The file's size (0 when not open).
  uint32_t Size() const { return source_ ? source_->Size() : 0; }
  // Reads up to `length` bytes at `offset`; fewer at the end of the file.
  // 0, kInvalidHandle when not open, or kGeneralFailure (a broken image).
  int ReadAt(uint32_t offset, void* buffer, uint32_t length, uint32_t& got);
  // 0, or kInvalidHandle when nothing was open.
  int Close();

 private:
  std::unique_ptr<FileSource> source_;
};

}  // namespace vorn::dos
