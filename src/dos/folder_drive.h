// A drive on a host folder. Every host name gets a DOS name (short_names.h);
// entries are listed sorted by host name, so the order is the same on every
// run. Symbolic links are never followed: they are system entries, which the
// cataloguing walk neither records nor enters.
#pragma once

#include <sys/stat.h>

#include <string>

#include "dos/drive.h"

namespace vorn::dos {

// Largest size a folder file reports: DOS sizes are signed 32-bit.
inline constexpr uint32_t kMaxFolderFileSize = 2147483647u;

class FolderDrive : public Drive {
 public:
  explicit FolderDrive(std::string root) : root_(std::move(root)) {}

  bool Ready() override;
  int ListDirectory(const DirPath& dir, DirListing& out) override;
  int ResolveDirectory(const DirPath& dir, DirPath& canonical) override;
  int ReadLabel(std::string& label, DosStamp& stamp) override;
  int WriteLabel(const std::string& label) override;  // always fails: kAccessDenied
  int GetFree(DiskFree& out) override;
  int OpenFile(const DirPath& dir, const std::string& name,
               std::unique_ptr<FileSource>& out) override;

  // The host path of a DOS directory; 0 or a DOS error.
  int HostDirectory(const DirPath& dir, std::string& host, DirPath* canonical = nullptr);
  // The DOS names of a host path inside the folder ("" when it is the folder).
  int DosDirectoryOf(const std::string& host_path, DirPath& dir);

 private:
  std::string root_;
};

// Attributes and stamp of a host entry, from lstat: directory 0x10, archive
// 0x20 for regular files, system 0x04 for everything else (links included),
// hidden 0x02 for names starting with a dot, read-only 0x01 when not
// writable. Sizes are capped at kMaxFolderFileSize.
DirEntry FolderEntryFromStat(const std::string& dos_name, const std::string& host_name,
                             const struct stat& st, bool writable);

}  // namespace vorn::dos
