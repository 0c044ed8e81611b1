// A drive on a host folder. Every host name gets a DOS name (short_names.h);
// entries are listed sorted by host name, so the order is the same on every
// run. Symbolic links are never followed: they are system entries, which the
// cataloguing walk neither records nor enters.
//
// A path is found by reading the folders from the root down. While listings
// are held (Drive::HoldListings) the folders along the last path stay read,
// so a depth-first walk reads every folder once and resolves each deeper
// path from the folders above it.
#pragma once

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "dos/drive.h"
#include "dos/host_folder.h"

namespace vorn::dos {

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
  void HoldListings(bool on) override;

  // The host path of a DOS directory; 0 or a DOS error.
  int HostDirectory(const DirPath& dir, std::string& host, DirPath* canonical = nullptr);
  // The host path of the file `name` (a DOS name) in `dir`: the entry of
  // that name, else a new file of that name in the directory's host folder.
  // 0 or a DOS error (the directory is not there).
  int HostFilePath(const DirPath& dir, const std::string& name, std::string& host);
  // The DOS names of a host path inside the folder ("" when it is the folder).
  int DosDirectoryOf(const std::string& host_path, DirPath& dir);

 private:
  // The folder named by `dir`, read with its entries when `with_entries`;
  // the folders above it are read too (or taken from those held). 0, or
  // kNotReady, kPathNotFound, or the error of a folder above that cannot be
  // read.
  int Reach(const DirPath& dir, bool with_entries, HostFolder*& out);

  std::string root_;
  bool hold_ = false;
  // The folders from the root down to the one last reached.
  std::vector<std::unique_ptr<HostFolder>> chain_;
};

}  // namespace vorn::dos
