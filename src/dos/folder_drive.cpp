#include "dos/folder_drive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "dos/byte_source.h"
#include "dos/dos_errors.h"
#include "dos/mount_label.h"
#include "dos/short_names.h"

namespace vorn::dos {
namespace {

// Host names of a folder (without "." and ".."), sorted bytewise.
int ReadHostNames(const std::string& path, std::vector<std::string>& names) {
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return errno == ENOENT ? kPathNotFound : DosErrorFromErrno(errno);
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  int failure = errno;
  closedir(dir);
  std::sort(names.begin(), names.end());
  return failure != 0 ? DosErrorFromErrno(failure) : kOk;
}

std::string Join(const std::string& dir, const std::string& name) {
  return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool IsWritable(const std::string& path, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return false;
  return access(path.c_str(), W_OK) == 0;
}

// A file of a folder drive read through its descriptor.
class FolderFileSource : public FileSource {
 public:
  FolderFileSource(int fd, uint32_t size) : fd_(fd), size_(size) {}
  ~FolderFileSource() override { close(fd_); }
  uint32_t Size() const override { return size_; }
  int ReadAt(uint32_t offset, void* buffer, uint32_t length, uint32_t& got) override {
    got = 0;
    if (offset >= size_) return kOk;
    length = std::min(length, size_ - offset);
    auto* out = static_cast<char*>(buffer);
    while (got < length) {
      ssize_t n = pread(fd_, out + got, length - got, static_cast<off_t>(offset) + got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return kGeneralFailure;
      if (n == 0) break;  // the file shrank since it was opened
      got += static_cast<uint32_t>(n);
    }
    return kOk;
  }

 private:
  int fd_;
  uint32_t size_;
};

}  // namespace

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
  if (!host_name.empty() && host_name[0] == '.') e.attr |= kAttrHidden;
  if (!writable && !S_ISLNK(st.st_mode)) e.attr |= kAttrReadOnly;
  e.stamp = HostTimeToDosStamp(st.st_mtime);
  return e;
}

bool FolderDrive::Ready() {
  struct stat st {};
  return stat(root_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         access(root_.c_str(), R_OK | X_OK) == 0;
}

int FolderDrive::HostDirectory(const DirPath& dir, std::string& host, DirPath* canonical) {
  if (!Ready()) return kNotReady;
  host = root_;
  for (const std::string& part : dir) {
    std::vector<std::string> names;
    int rc = ReadHostNames(host, names);
    if (rc != kOk) return rc == kFileNotFound ? kPathNotFound : rc;
    std::vector<std::string> dos = AssignShortNames(names);
    auto at = std::find_if(dos.begin(), dos.end(),
                           [&](const std::string& d) { return SameDosName(d, part); });
    if (at == dos.end()) return kPathNotFound;
    std::string next = Join(host, names[static_cast<size_t>(at - dos.begin())]);
    struct stat st {};
    if (lstat(next.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kPathNotFound;
    host = next;
    if (canonical) canonical->push_back(*at);
  }
  return kOk;
}

int FolderDrive::DosDirectoryOf(const std::string& host_path, DirPath& dir) {
  dir.clear();
  std::string root = root_ == "/" ? "" : root_;
  if (host_path.compare(0, root.size(), root) != 0) return kPathNotFound;
  std::string rest = host_path.substr(root.size());
  if (!rest.empty() && rest[0] != '/') return kPathNotFound;
  std::string host = root_;
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t start = rest.find_first_not_of('/', pos);
    if (start == std::string::npos) break;
    size_t end = rest.find('/', start);
    std::string part = rest.substr(start, end - start);
    pos = end == std::string::npos ? rest.size() : end;
    std::vector<std::string> names;
    if (ReadHostNames(host, names) != kOk) return kPathNotFound;
    auto at = std::find(names.begin(), names.end(), part);
    if (at == names.end()) return kPathNotFound;
    dir.push_back(AssignShortNames(names)[static_cast<size_t>(at - names.begin())]);
    host = Join(host, part);
  }
  return kOk;
}

int FolderDrive::ListDirectory(const DirPath& dir, DirListing& out) {
  std::string host;
  int rc = HostDirectory(dir, host);
  if (rc != kOk) return rc;
  std::vector<std::string> names;
  out = DirListing();
  out.error = ReadHostNames(host, names);
  struct stat self {};
  if (lstat(host.c_str(), &self) != 0) return kPathNotFound;
  if (dir.empty()) {
    DosStamp stamp;
    std::string label;
    ReadLabel(label, stamp);
    if (!label.empty()) out.entries.push_back({label, kAttrLabel, stamp, 0});
  } else {
    // DOS shows every subdirectory's "." and ".." entries first.
    DosStamp stamp = HostTimeToDosStamp(self.st_mtime);
    out.entries.push_back({".", kAttrDirectory, stamp, 0});
    out.entries.push_back({"..", kAttrDirectory, stamp, 0});
  }
  std::vector<std::string> dos = AssignShortNames(names);
  for (size_t i = 0; i < names.size(); ++i) {
    std::string path = Join(host, names[i]);
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) continue;  // gone since the folder was read
    out.entries.push_back(FolderEntryFromStat(dos[i], names[i], st, IsWritable(path, st)));
  }
  return kOk;
}

int FolderDrive::ResolveDirectory(const DirPath& dir, DirPath& canonical) {
  std::string host;
  canonical.clear();
  return HostDirectory(dir, host, &canonical);
}

int FolderDrive::ReadLabel(std::string& label, DosStamp& stamp) {
  label.clear();
  stamp = {};
  struct stat st {};
  if (!Ready() || stat(root_.c_str(), &st) != 0) return kNotReady;
  label = MountedDeviceLabel(root_);
  stamp = HostTimeToDosStamp(st.st_mtime);
  return kOk;
}

int FolderDrive::WriteLabel(const std::string&) { return kAccessDenied; }

int FolderDrive::GetFree(DiskFree& out) {
  struct statvfs vfs {};
  if (statvfs(root_.c_str(), &vfs) != 0) return kNotReady;
  uint64_t block = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
  uint32_t sectors = 1;
  while (sectors < 128 && uint64_t{sectors} * 2 * 512 <= block) sectors *= 2;
  uint64_t cluster = uint64_t{sectors} * 512;
  uint64_t total = uint64_t{vfs.f_blocks} * block / cluster;
  uint64_t free = uint64_t{vfs.f_bavail} * block / cluster;
  out = CapDiskFree(free, total, 512, sectors);
  return kOk;
}

int FolderDrive::OpenFile(const DirPath& dir, const std::string& name,
                          std::unique_ptr<FileSource>& out) {
  std::string host;
  int rc = HostDirectory(dir, host);
  if (rc != kOk) return rc;
  std::vector<std::string> names;
  rc = ReadHostNames(host, names);
  if (rc != kOk) return rc;
  std::vector<std::string> dos = AssignShortNames(names);
  auto at = std::find_if(dos.begin(), dos.end(),
                         [&](const std::string& d) { return SameDosName(d, name); });
  if (at == dos.end()) return kFileNotFound;
  std::string path = Join(host, names[static_cast<size_t>(at - dos.begin())]);
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return DosErrorFromErrno(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kAccessDenied;
  }
  auto size = static_cast<uint32_t>(std::min<off_t>(st.st_size, kMaxFolderFileSize));
  out = std::make_unique<FolderFileSource>(fd, size);
  return kOk;
}

}  // namespace vorn::dos
