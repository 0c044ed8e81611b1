/*
 * Adapts a read-only DOS file to the archive readers' windowed byte source, which fetches 32 KiB
 * windows through ReadRaw.
 */
#include "cataloging/drive_archive_source.h"

#include <cstdint>

#include "dos/dos_errors.h"

namespace vorn::cataloging {

namespace {

constexpr uint32_t kWindowSize = 32 * 1024;

}  // namespace

DriveArchiveSource::DriveArchiveSource() : WindowedSource(kWindowSize) {}

std::unique_ptr<DriveArchiveSource> DriveArchiveSource::Open(dos::DriveTable& drives,
                                                             std::string_view path) {
  std::unique_ptr<DriveArchiveSource> source(new DriveArchiveSource());
  if (source->file_.Open(drives, path) != dos::kOk) return nullptr;
  return source;
}

bool DriveArchiveSource::ReadRaw(uint64_t offset, uint8_t* out, size_t count, size_t* got) {
  uint32_t read = 0;
  // Offsets past 32 bits are refused because file reads take 32-bit offsets; *got may be less than
  // count and is left untouched on failure.
  if (offset > UINT32_MAX ||
      file_.ReadAt(static_cast<uint32_t>(offset), out, static_cast<uint32_t>(count), read) !=
          dos::kOk) {
    return false;
  }
  *got = read;
  return true;
}

}  // namespace vorn::cataloging
