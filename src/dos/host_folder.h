// One host directory as a folder drive sees it: its host names sorted
// bytewise, their DOS names (short_names.h) and, when asked for, each
// entry's attributes, size and stamp. The directory is opened once; every
// entry costs one lstat (through the open directory), links are never
// followed.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/dir_entry.h"

namespace vorn::dos {

// Largest size a folder file reports: DOS sizes are signed 32-bit.
inline constexpr uint32_t kMaxFolderFileSize = 2147483647u;

class HostFolder {
 public:
  // Reads the directory at `host` (not following a link there). With
  // `with_entries` the entries' attributes are read too. 0, or the DOS error
  // of a folder that cannot be opened; a folder opened but not read to its
  // end keeps the names it got and reports the error in ReadError().
  int Read(const std::string& host, std::string dos_name, bool with_entries);

  const std::string& host() const { return host_; }
  // The DOS name its parent lists it under ("" for a drive's root).
  const std::string& dos_name() const { return dos_name_; }
  const struct stat& self() const { return self_; }
  int ReadError() const { return read_error_; }
  DirIdentity Identity() const;

  size_t size() const { return names_.size(); }
  const std::string& HostName(size_t i) const { return names_[i]; }
  const std::string& DosName(size_t i) const { return dos_[i]; }
  std::string HostPath(size_t i) const;
  // The entry whose DOS name equals `dos_name` ignoring case; -1 when none.
  long Find(std::string_view dos_name);
  // Whether entry i is a directory (not a link to one).
  bool IsDirectory(size_t i) const;

  // The entries with attributes, in name order (reading them now if Read
  // was not asked for them). Entries that vanished since are left out.
  const std::vector<DirEntry>& Entries();

 private:
  int ReadEntries(int dir_fd);

  std::string host_;
  std::string dos_name_;
  struct stat self_ {};
  int read_error_ = 0;
  std::vector<std::string> names_;
  std::vector<std::string> dos_;
  std::vector<unsigned char> types_;  // d_type of each name (DT_UNKNOWN when not told)
  std::vector<std::pair<std::string, size_t>> lookup_;  // upper-case DOS name, index
  bool have_entries_ = false;
  std::vector<DirEntry> entries_;
  std::vector<bool> is_dir_;  // from the entries' lstat, when read
};

// Attributes and stamp of a host entry, from lstat: directory 0x10, archive
// 0x20 for regular files, system 0x04 for everything else (links included),
// hidden 0x02 for names starting with a dot, read-only 0x01 when not
// writable. Sizes are capped at kMaxFolderFileSize.
DirEntry FolderEntryFromStat(const std::string& dos_name, const std::string& host_name,
                             const struct stat& st, bool writable);

// Whether this process may write a file with these permissions (the owner,
// group and other bits as they apply to it; every file for the superuser).
bool ModeAllowsWrite(const struct stat& st);

}  // namespace vorn::dos
