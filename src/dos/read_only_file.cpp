/*
 * Opens a DOS path through the drive table and keeps the drive's FileSource, through which every
 * read goes. Without a source, ReadAt and Close report kInvalidHandle.
 */
#include "dos/read_only_file.h"

#include "dos/dos_errors.h"
#include "dos/dos_mask.h"

namespace vorn::dos {

int ReadOnlyFile::Open(DriveTable& drives, std::string_view dos_path) {
  // The previous file is released even when the new open fails.
  source_.reset();
  DosPath path = drives.Expand(dos_path);
  // An empty name or a name with wildcards is refused as not found.
  if (path.name.empty() || HasWildcards(path.name)) return kFileNotFound;
  Drive* drive = nullptr;
  int rc = drives.GetDrive(path.drive, drive);
  if (rc != kOk) return rc;
  return drive->OpenFile(path.dirs, path.name, source_);
}

int ReadOnlyFile::ReadAt(uint32_t offset, void* buffer, uint32_t length, uint32_t& got) {
  got = 0;
  if (!source_) return kInvalidHandle;
  return source_->ReadAt(offset, buffer, length, got);
}

int ReadOnlyFile::Close() {
  if (!source_) return kInvalidHandle;
  source_.reset();
  return kOk;
}

}  // namespace vorn::dos
