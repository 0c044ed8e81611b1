/*
 * Reads one host directory for a folder drive. Read opens the directory without following a link,
 * lists its names through a duplicate descriptor, sorts them bytewise and assigns DOS names.
 * ReadEntries then lstat's each name relative to the same open descriptor to build the attributes.
 * Entries() fetches those attributes later when Read was not asked for them. Find searches a
 * sorted upper-case index built on first use, and IsDirectory takes the lstat result first, then
 * d_type, then a fresh lstat.
 */
#include "dos/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "base/text.h"
#include "dos/byte_source.h"
#include "dos/dos_errors.h"
#include "dos/dos_stamp.h"
#include "dos/short_names.h"

namespace vorn::dos {
namespace {

bool InGroup(gid_t gid) {
  // The supplementary groups are fetched once per process. If getgroups fails, the list is empty
  // and only the effective group matches.
  static const std::vector<gid_t> groups = [] {
    int n = getgroups(0, nullptr);
    std::vector<gid_t> out(n > 0 ? static_cast<size_t>(n) : 0);
    if (n > 0 && getgroups(n, out.data()) != n) out.clear();
    return out;
  }();
  static const gid_t egid = getegid();
  return gid == egid || std::find(groups.begin(), groups.end(), gid) != groups.end();
}

std::string Join(const std::string& dir, const std::string& name) {
  // No slash is added when `dir` already ends in one, so a root of "/" gives "/name".
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Closes a descriptor when it goes out of scope.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

// The first class that applies decides, owner before group before other. Mode 0466 owned by this
// user gives false although group and other may write. A file with no write bit at all is refused
// even to the superuser.
bool ModeAllowsWrite(const struct stat& st) {
  // Asked for every entry of every folder read: the identity is taken once.
  static const uid_t euid = geteuid();
  if ((st.st_mode & 0222) == 0) return false;
  if (euid == 0) return true;
  if (st.st_uid == euid) return (st.st_mode & S_IWUSR) != 0;
  if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

DirEntry FolderEntryFromStat(const std::string& dos_name, const std::string& host_name,
                             const struct stat& st, bool writable) {
  DirEntry e;
  e.name = dos_name;
  if (S_ISDIR(st.st_mode)) {
    e.attr = kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    e.attr = kAttrArchive;
    e.size = static_cast<uint32_t>(std::min<off_t>(st.st_size, kMaxFolderFileSize));
  } else {
    e.attr = kAttrSystem;
  }
  // The hidden bit comes from a leading dot in the host name.
  if (!host_name.empty() && host_name[0] == '.') e.attr |= kAttrHidden;
  // Links never get the read-only bit.
  if (!writable && !S_ISLNK(st.st_mode)) e.attr |= kAttrReadOnly;
  e.stamp = HostTimeToDosStamp(st.st_mtime);
  return e;
}

// All state is reset first, so one HostFolder can be reused for several reads, as DosDirectoryOf
// does.
int HostFolder::Read(const std::string& host, std::string dos_name, bool with_entries) {
  host_ = host;
  dos_name_ = std::move(dos_name);
  read_error_ = kOk;
  names_.clear();
  dos_.clear();
  types_.clear();
  lookup_.clear();
  entries_.clear();
  is_dir_.clear();
  have_entries_ = false;
  self_ = {};

  int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    // A folder that exists but cannot be read still has a stamp of its own.
    if (lstat(host.c_str(), &self_) != 0 || !S_ISDIR(self_.st_mode)) return kPathNotFound;
    read_error_ = DosErrorFromErrno(error);
    have_entries_ = true;
    return kOk;
  }
  FdCloser closer{fd};
  if (fstat(fd, &self_) != 0) return kPathNotFound;
  // closedir closes the descriptor it was given, so the listing uses a duplicate. `fd` stays open
  // for ReadEntries and is closed by FdCloser.
  int list_fd = dup(fd);
  DIR* dir = list_fd >= 0 ? fdopendir(list_fd) : nullptr;
  if (dir == nullptr) {
    if (list_fd >= 0) close(list_fd);
    read_error_ = DosErrorFromErrno(errno);
    have_entries_ = true;
    return kOk;
  }
  std::vector<std::pair<std::string, unsigned char>> found;
  // readdir returns null both at the end and on an error; only a nonzero errno tells them apart.
  // Names read before the error are kept.
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") found.emplace_back(name, entry->d_type);
  }
  if (errno != 0) read_error_ = DosErrorFromErrno(errno);
  closedir(dir);
  // Names are unique within a directory, so the sort is bytewise by name alone.
  std::sort(found.begin(), found.end());
  names_.reserve(found.size());
  types_.reserve(found.size());
  for (auto& [name, type] : found) {
    names_.push_back(std::move(name));
    types_.push_back(type);
  }
  dos_ = AssignShortNames(names_);
  if (with_entries) return ReadEntries(fd);
  return kOk;
}

// One lstat per entry, relative to the open folder.
int HostFolder::ReadEntries(int dir_fd) {
  struct statvfs vfs {};
  // On a read-only file system every entry is read-only, whatever its mode.
  bool read_only_fs = fstatvfs(dir_fd, &vfs) == 0 && (vfs.f_flag & ST_RDONLY) != 0;
  entries_.clear();
  entries_.reserve(names_.size());
  is_dir_.assign(names_.size(), false);
  for (size_t i = 0; i < names_.size(); ++i) {
    struct stat st {};
    // A name removed since the listing is skipped and its is_dir_ stays false. entries_ can then
    // be shorter than names_, so the two need not line up by index.
    if (fstatat(dir_fd, names_[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone
    is_dir_[i] = S_ISDIR(st.st_mode);
    bool writable = !read_only_fs && ModeAllowsWrite(st);
    entries_.push_back(FolderEntryFromStat(dos_[i], names_[i], st, writable));
  }
  have_entries_ = true;
  return kOk;
}

// When the directory cannot be reopened, the error is recorded and have_entries_ set, so later
// calls return the empty list without retrying.
const std::vector<DirEntry>& HostFolder::Entries() {
  if (have_entries_) return entries_;
  int fd = open(host_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    read_error_ = DosErrorFromErrno(errno);
    have_entries_ = true;
    return entries_;
  }
  FdCloser closer{fd};
  ReadEntries(fd);
  return entries_;
}

DirIdentity HostFolder::Identity() const {
  return {static_cast<uint64_t>(self_.st_dev), static_cast<uint64_t>(self_.st_ino)};
}

std::string HostFolder::HostPath(size_t i) const { return Join(host_, names_[i]); }

long HostFolder::Find(std::string_view dos_name) {
  // The index is rebuilt whenever its size differs from dos_, which is the case after every Read.
  if (lookup_.size() != dos_.size()) {
    lookup_.clear();
    lookup_.reserve(dos_.size());
    for (size_t i = 0; i < dos_.size(); ++i) lookup_.emplace_back(base::AsciiUpper(dos_[i]), i);
    std::sort(lookup_.begin(), lookup_.end());
  }
  std::string wanted = base::AsciiUpper(dos_name);
  // Searching with index 0 finds the first pair for the name. When two DOS names are equal
  // ignoring case, the lower index wins.
  auto at = std::lower_bound(lookup_.begin(), lookup_.end(), std::make_pair(wanted, size_t{0}));
  if (at == lookup_.end() || at->first != wanted) return -1;
  return static_cast<long>(at->second);
}

bool HostFolder::IsDirectory(size_t i) const {
  if (i < is_dir_.size()) return is_dir_[i];
  // A link reports DT_LNK, so it is not a directory. DT_UNKNOWN falls back to lstat, which does
  // not follow links either.
  if (types_[i] != DT_UNKNOWN) return types_[i] == DT_DIR;
  struct stat st {};
  return lstat(HostPath(i).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vorn::dos
