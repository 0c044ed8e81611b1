// An archive on a drive (image or folder) as the archive readers' byte
// source: reads go through dos::ReadOnlyFile, a window at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "cataloging/archives/byte_source.h"
#include "dos/drive_table.h"
#include "dos/read_only_file.h"

namespace vorn::cataloging {

class DriveArchiveSource : public archives::WindowedSource {
 public:
  // Opens the DOS path read-only; null when it cannot be opened.
  static std::unique_ptr<DriveArchiveSource> Open(dos::DriveTable& drives, std::string_view path);

  uint64_t Size() const override { return file_.Size(); }

 private:
  DriveArchiveSource();
  bool ReadRaw(uint64_t offset, uint8_t* out, size_t count, size_t* got) override;

  dos::ReadOnlyFile file_;
};

}  // namespace vorn::cataloging
