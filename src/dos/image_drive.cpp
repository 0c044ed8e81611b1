/*
 * Serves a DOS drive from a FAT image file. Every operation first calls Volume, which stats the
 * path and mounts a fresh FatVolume when the device, inode, size or modification time differ from
 * those recorded at the last mount; otherwise the cached volume is shared. WriteLabel mounts a
 * separate writable volume, writes through it, and drops the cache so the next call reads the
 * image again.
 */
#include "dos/image_drive.h"

#include <sys/stat.h>

#include "dos/dos_errors.h"
#include "dos/fat_label_writer.h"

namespace vorn::dos {

int ImageDrive::Volume(std::shared_ptr<FatVolume>& out) {
  struct stat st {};
  // stat follows links, so pointing a link at another image changes the inode and forces a
  // remount. A path that is not a regular file also drops the cached volume.
  if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    volume_.reset();
    return kNotReady;
  }
  FileIdentity now{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
  if (!volume_ || !(now == identity_)) {
    auto image = std::make_unique<FileByteSource>();
    auto volume = std::make_shared<FatVolume>();
    // The old volume is dropped before mounting, so a failed mount leaves none cached and the next
    // call tries again.
    volume_.reset();
    if (image->Open(path_, false) != kOk || volume->Mount(std::move(image)) != kOk)
      return kNotReady;
    volume_ = volume;
    identity_ = now;
  }
  out = volume_;
  return kOk;
}

bool ImageDrive::Ready() {
  std::shared_ptr<FatVolume> volume;
  return Volume(volume) == kOk;
}

int ImageDrive::ListDirectory(const DirPath& dir, DirListing& out) {
  std::shared_ptr<FatVolume> volume;
  int rc = Volume(volume);
  return rc != kOk ? rc : volume->ListDirectory(dir, out);
}

int ImageDrive::ResolveDirectory(const DirPath& dir, DirPath& canonical) {
  std::shared_ptr<FatVolume> volume;
  int rc = Volume(volume);
  if (rc != kOk) return rc;
  DirListing ignored;
  canonical.clear();
  // The listing is read only for the names it resolves into `canonical`.
  return volume->ListDirectory(dir, ignored, &canonical);
}

int ImageDrive::ReadLabel(std::string& label, DosStamp& stamp) {
  label.clear();
  stamp = {};
  std::shared_ptr<FatVolume> volume;
  int rc = Volume(volume);
  if (rc != kOk) return rc;
  FatEntry entry;
  // An image without a label entry gives an empty label, a zero stamp and kOk.
  if (volume->FindLabel(entry)) {
    label = entry.entry.name;
    stamp = entry.entry.stamp;
  }
  return kOk;
}

int ImageDrive::WriteLabel(const std::string& label) {
  std::shared_ptr<FatVolume> current;
  int rc = Volume(current);
  if (rc != kOk) return rc;
  // An image without write permission is a write-protected diskette, even
  // for a user the host would let write it.
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0 || (st.st_mode & 0222) == 0) return kAccessDenied;
  auto image = std::make_unique<FileByteSource>();
  // `file` stays usable after ownership moves into `writable` at Mount, because `writable`
  // outlives its use here. A failed Sync turns success into kAccessDenied.
  FileByteSource* file = image.get();
  if (image->Open(path_, true) != kOk) return kAccessDenied;
  FatVolume writable;
  if (writable.Mount(std::move(image)) != kOk) return kNotReady;
  rc = WriteFatLabel(writable, label, NowDosStamp());
  if (rc == kOk && !file->Sync()) rc = kAccessDenied;
  volume_.reset();  // read the image again next time
  return rc;
}

int ImageDrive::GetFree(DiskFree& out) {
  std::shared_ptr<FatVolume> volume;
  int rc = Volume(volume);
  if (rc != kOk) return rc;
  out = volume->GetFree();
  return kOk;
}

int ImageDrive::OpenFile(const DirPath& dir, const std::string& name,
                         std::unique_ptr<FileSource>& out) {
  std::shared_ptr<FatVolume> volume;
  int rc = Volume(volume);
  return rc != kOk ? rc : volume->OpenFile(dir, name, out);
}

}  // namespace vorn::dos
