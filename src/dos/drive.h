// One drive letter's medium: a FAT image or a host folder. Directories are
// named by their DOS names from the root, compared without case; "." and ".."
// never appear in them (paths are expanded first).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dos/dir_entry.h"
#include "dos/disk_free.h"
#include "dos/file_source.h"

namespace vorn::dos {

using DirPath = std::vector<std::string>;

class Drive {
 public:
  virtual ~Drive() = default;

  // Whether the medium can be read now.
  virtual bool Ready() = 0;
  // The entries of `dir` in directory order; in the root the label entry too.
  // 0 (with out.error set when the listing broke off) or a DOS error.
  virtual int ListDirectory(const DirPath& dir, DirListing& out) = 0;
  // Checks that `dir` is a directory and gives its names as stored.
  virtual int ResolveDirectory(const DirPath& dir, DirPath& canonical) = 0;
  // The root label, empty when there is none; `stamp` its time stamp.
  virtual int ReadLabel(std::string& label, DosStamp& stamp) = 0;
  virtual int WriteLabel(const std::string& label) = 0;
  virtual int GetFree(DiskFree& out) = 0;
  virtual int OpenFile(const DirPath& dir, const std::string& name,
                       std::unique_ptr<FileSource>& out) = 0;
  // While on, a drive may keep what it read of the directories along the
  // last path it was asked about, so that a walk reads each directory once.
  // What is kept can grow stale; switching it on or off forgets it.
  virtual void HoldListings(bool on) { (void)on; }
};

}  // namespace vorn::dos
