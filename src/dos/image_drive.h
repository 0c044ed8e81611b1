// A drive on a FAT image file. The image is read again whenever the file
// changes (another image put in place of a symbolic link, a new copy), so
// changing the diskette works as on DOS; while it stays the same, the mounted
// volume is kept.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <memory>
#include <string>

#include "dos/drive.h"
#include "dos/fat_volume.h"

namespace vorn::dos {

class ImageDrive : public Drive {
 public:
  explicit ImageDrive(std::string path) : path_(std::move(path)) {}

  bool Ready() override;
  int ListDirectory(const DirPath& dir, DirListing& out) override;
  int ResolveDirectory(const DirPath& dir, DirPath& canonical) override;
  int ReadLabel(std::string& label, DosStamp& stamp) override;
  int WriteLabel(const std::string& label) override;
  int GetFree(DiskFree& out) override;
  int OpenFile(const DirPath& dir, const std::string& name,
               std::unique_ptr<FileSource>& out) override;

 private:
  // The mounted volume of the image as it is now; 0 or kNotReady.
  int Volume(std::shared_ptr<FatVolume>& out);

  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileIdentity& o) const {
      return device == o.device && inode == o.inode && size == o.size &&
             modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
  };

  std::string path_;
  std::shared_ptr<FatVolume> volume_;
  FileIdentity identity_;
};

}  // namespace vorn::dos
