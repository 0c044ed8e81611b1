// An archive on a drive (image or folder) as the archive readers' byte
// source: reads go through dos::ReadOnlyFile, a window at a time, so that
// walking many small headers costs few reads of the drive.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "cataloging/archives/byte_source.h"
#include "dos/drive_table.h"
#include "dos/read_only_file.h"

namespace vorn::cataloging {

class DriveArchiveSource : public archives::ByteSource {
 public:
  // Opens the DOS path read-only; null when it cannot be opened.
  static std::unique_ptr<DriveArchiveSource> Open(dos::DriveTable& drives, std::string_view path);

  uint64_t Size() const override { return file_.Size(); }
  size_t ReadAt(uint64_t offset, uint8_t* out, size_t count) override;

 private:
  DriveArchiveSource() = default;
  bool FillWindow(uint64_t offset);

  dos::ReadOnlyFile file_;
  std::vector<uint8_t> window_;
  uint64_t window_start_ = 0;
};

}  // namespace vorn::cataloging
