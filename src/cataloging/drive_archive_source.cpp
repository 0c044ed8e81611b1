#include "cataloging/drive_archive_source.h"

#include <algorithm>
#include <cstring>

#include "dos/dos_errors.h"

namespace vorn::cataloging {

namespace {

constexpr uint32_t kWindowSize = 32 * 1024;

}  // namespace

std::unique_ptr<DriveArchiveSource> DriveArchiveSource::Open(dos::DriveTable& drives,
                                                             std::string_view path) {
  std::unique_ptr<DriveArchiveSource> source(new DriveArchiveSource());
  if (source->file_.Open(drives, path) != dos::kOk) return nullptr;
  return source;
}

// Loads the window that starts at `offset`; false on a read error.
bool DriveArchiveSource::FillWindow(uint64_t offset) {
  window_.resize(kWindowSize);
  uint32_t got = 0;
  if (offset > UINT32_MAX || file_.ReadAt(static_cast<uint32_t>(offset), window_.data(),
                                          kWindowSize, got) != dos::kOk) {
    window_.clear();
    return false;
  }
  window_.resize(got);
  window_start_ = offset;
  return true;
}

size_t DriveArchiveSource::ReadAt(uint64_t offset, uint8_t* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    uint64_t at = offset + done;
    if (at >= Size()) break;
    bool inside = at >= window_start_ && at < window_start_ + window_.size();
    if (!inside && (!FillWindow(at) || window_.empty())) break;
    size_t from = static_cast<size_t>(at - window_start_);
    size_t n = std::min(count - done, window_.size() - from);
    std::memcpy(out + done, window_.data() + from, n);
    done += n;
  }
  return done;
}

}  // namespace vorn::cataloging
