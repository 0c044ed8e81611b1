/*
 * Serves a DOS drive from a host folder. Each request turns a DOS directory path into a chain of
 * HostFolder objects read from the root down (Reach), then answers from the last folder in that
 * chain. While listings are held, the chain survives between calls: Reach keeps the prefix that
 * the new path shares with the old one and reads only the folders below it. Files are opened
 * read-only through a descriptor owned by FolderFileSource, and free space comes from statvfs,
 * expressed as clusters of 512-byte sectors.
 */
#include "dos/folder_drive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "dos/byte_source.h"
#include "dos/dos_errors.h"
#include "dos/mount_label.h"
#include "dos/short_names.h"

namespace vorn::dos {
namespace {

// A file of a folder drive read through its descriptor.
class FolderFileSource : public FileSource {
 public:
  // Takes ownership of `fd`; the destructor closes it, so each source holds one open descriptor
  // for its lifetime.
  FolderFileSource(int fd, uint32_t size) : fd_(fd), size_(size) {}
  ~FolderFileSource() override { close(fd_); }
  uint32_t Size() const override { return size_; }
  // Reads are clamped to the size taken at open: with size 100, offset 90 and length 50, at most
  // 10 bytes are read. An offset at or past the end gives 0 bytes and kOk.
  int ReadAt(uint32_t offset, void* buffer, uint32_t length, uint32_t& got) override {
    got = 0;
    if (offset >= size_) return kOk;
    length = std::min(length, size_ - offset);
    auto* out = static_cast<char*>(buffer);
    // pread may return fewer bytes than asked, so the loop repeats until `length` is reached, an
    // interrupted call being retried.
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

// How many folders at the head of `chain` lie on the way to `dir`.
size_t SharedDepth(const std::vector<std::unique_ptr<HostFolder>>& chain, const DirPath& dir) {
  // chain[0] is the root, which matches every path, and chain[k] stands for dir[k-1]. With a chain
  // of root, A, B and a dir of A, C the result is 2: the root and A stay, B is dropped.
  if (chain.empty()) return 0;
  size_t keep = 1;  // the root
  while (keep < chain.size() && keep - 1 < dir.size() &&
         SameDosName(chain[keep]->dos_name(), dir[keep - 1]))
    ++keep;
  return keep;
}

}  // namespace

// The root must exist, be a directory, and be both readable and searchable.
bool FolderDrive::Ready() {
  struct stat st {};
  return stat(root_.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         access(root_.c_str(), R_OK | X_OK) == 0;
}

// The chain is dropped whether holding is turned on or off, so the next Reach reads from the root
// again.
void FolderDrive::HoldListings(bool on) {
  hold_ = on;
  chain_.clear();
}

int FolderDrive::Reach(const DirPath& dir, bool with_entries, HostFolder*& out) {
  out = nullptr;
  // Without holding, the chain is emptied and every call reads every folder from the root down
  // again.
  chain_.resize(hold_ ? SharedDepth(chain_, dir) : 0);
  if (chain_.empty()) {
    if (!Ready()) return kNotReady;
    auto root = std::make_unique<HostFolder>();
    // The root needs its entries only when it is itself the directory asked for; folders above the
    // target need only their names.
    if (root->Read(root_, "", with_entries && dir.empty()) != kOk) return kNotReady;
    chain_.push_back(std::move(root));
  }
  // Each pass adds the folder for the next path component, until the chain holds dir.size() + 1
  // folders.
  while (chain_.size() <= dir.size()) {
    HostFolder& parent = *chain_.back();
    if (parent.ReadError() != kOk) {
      int error = parent.ReadError();
      // A missing listing in a folder above the target is reported as a missing path rather than a
      // missing file.
      return error == kFileNotFound ? kPathNotFound : error;
    }
    long at = parent.Find(dir[chain_.size() - 1]);
    // IsDirectory does not follow links, so a link to a directory is never entered and counts as
    // not found.
    if (at < 0 || !parent.IsDirectory(static_cast<size_t>(at))) return kPathNotFound;
    auto child = std::make_unique<HostFolder>();
    bool last = chain_.size() == dir.size();
    int rc = child->Read(parent.HostPath(static_cast<size_t>(at)),
                         parent.DosName(static_cast<size_t>(at)), with_entries && last);
    if (rc != kOk) return rc;
    chain_.push_back(std::move(child));
  }
  out = chain_.back().get();
  return kOk;
}

int FolderDrive::HostDirectory(const DirPath& dir, std::string& host, DirPath* canonical) {
  HostFolder* folder = nullptr;
  int rc = Reach(dir, false, folder);
  if (rc != kOk) return rc;
  // Folders from chain[1] on are appended to `canonical`, skipping the root and its empty name;
  // `canonical` is not cleared here.
  host = folder->host();
  if (canonical)
    for (size_t i = 1; i < chain_.size(); ++i) canonical->push_back(chain_[i]->dos_name());
  return kOk;
}

int FolderDrive::HostFilePath(const DirPath& dir, const std::string& name, std::string& host) {
  HostFolder* folder = nullptr;
  int rc = Reach(dir, false, folder);
  if (rc != kOk) return rc;
  long at = folder->Find(name);
  // When no entry has the DOS name, the name itself is joined to the folder's host path, which
  // gives the path for a new file.
  host = at >= 0 ? folder->HostPath(static_cast<size_t>(at)) : folder->host() + "/" + name;
  return kOk;
}

int FolderDrive::DosDirectoryOf(const std::string& host_path, DirPath& dir) {
  dir.clear();
  // A root of "/" becomes "" so that the prefix test works and `rest` keeps its leading slash.
  // With root "/data", the path "/data/a/b" leaves "/a/b", while "/database" is rejected because
  // the rest does not start with '/'.
  std::string root = root_ == "/" ? "" : root_;
  if (host_path.compare(0, root.size(), root) != 0) return kPathNotFound;
  std::string rest = host_path.substr(root.size());
  if (!rest.empty() && rest[0] != '/') return kPathNotFound;
  HostFolder folder;
  std::string host = root_;
  size_t pos = 0;
  while (pos < rest.size()) {
    // Runs of slashes are skipped, and an empty `rest` gives an empty `dir`, which is the root.
    size_t start = rest.find_first_not_of('/', pos);
    if (start == std::string::npos) break;
    size_t end = rest.find('/', start);
    std::string part = rest.substr(start, end - start);
    pos = end == std::string::npos ? rest.size() : end;
    // Each component reads its folder afresh, names only. A folder whose listing broke off counts
    // as not found.
    if (folder.Read(host, "", false) != kOk || folder.ReadError() != kOk) return kPathNotFound;
    size_t i = 0;
    while (i < folder.size() && folder.HostName(i) != part) ++i;
    if (i == folder.size()) return kPathNotFound;
    dir.push_back(folder.DosName(i));
    host = folder.HostPath(i);
  }
  return kOk;
}

int FolderDrive::ListDirectory(const DirPath& dir, DirListing& out) {
  out = DirListing();
  HostFolder* folder = nullptr;
  int rc = Reach(dir, true, folder);
  if (rc != kOk) return rc;
  const std::vector<DirEntry>& entries = folder->Entries();
  // A listing that broke off still returns kOk, with its error carried in out.error together with
  // the entries that were read.
  out.error = folder->ReadError();
  out.identity = folder->Identity();
  out.entries.reserve(entries.size() + 2);
  // The root shows a label entry, and only when the mounted device has a label; subdirectories
  // show "." and ".." instead. The +2 in the reserve is for these.
  if (dir.empty()) {
    DosStamp stamp;
    std::string label;
    ReadLabel(label, stamp);
    if (!label.empty()) out.entries.push_back({label, kAttrLabel, stamp, 0});
  } else {
    // DOS shows every subdirectory's "." and ".." entries first.
    DosStamp stamp = HostTimeToDosStamp(folder->self().st_mtime);
    // Both dot entries take their stamp from the folder's own modification time.
    out.entries.push_back({".", kAttrDirectory, stamp, 0});
    out.entries.push_back({"..", kAttrDirectory, stamp, 0});
  }
  out.entries.insert(out.entries.end(), entries.begin(), entries.end());
  return kOk;
}

int FolderDrive::ResolveDirectory(const DirPath& dir, DirPath& canonical) {
  std::string host;
  canonical.clear();
  return HostDirectory(dir, host, &canonical);
}

// The label comes from the device the folder is mounted from. No label gives "" with kOk; the
// stamp is the root's modification time.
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
  // f_frsize is used, with f_bsize as a fallback when it is 0. Sectors per cluster grow by
  // doubling while the cluster still fits in a block, up to 128. A 4096-byte block gives 8 sectors
  // (16 × 512 = 8192 would exceed it); a 512-byte block gives 1.
  uint64_t block = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
  uint32_t sectors = 1;
  while (sectors < 128 && uint64_t{sectors} * 2 * 512 <= block) sectors *= 2;
  uint64_t cluster = uint64_t{sectors} * 512;
  uint64_t total = uint64_t{vfs.f_blocks} * block / cluster;
  // f_bavail counts the blocks available to unprivileged users, scaled to whole clusters.
  uint64_t free = uint64_t{vfs.f_bavail} * block / cluster;
  out = CapDiskFree(free, total, 512, sectors);
  return kOk;
}

int FolderDrive::OpenFile(const DirPath& dir, const std::string& name,
                          std::unique_ptr<FileSource>& out) {
  HostFolder* folder = nullptr;
  int rc = Reach(dir, false, folder);
  if (rc != kOk) return rc;
  // A folder that could not be listed at all returns its error. One that was partly listed is
  // still searched among the names it got.
  if (folder->ReadError() != kOk && folder->size() == 0) return folder->ReadError();
  long at = folder->Find(name);
  if (at < 0) return kFileNotFound;
  std::string path = folder->HostPath(static_cast<size_t>(at));
  // O_NOFOLLOW makes a link as the final component fail to open. O_NONBLOCK keeps a FIFO from
  // blocking the open; fstat then rejects anything that is not a regular file.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return DosErrorFromErrno(errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kAccessDenied;
  }
  // Larger files report kMaxFolderFileSize, and ReadAt serves nothing beyond it.
  auto size = static_cast<uint32_t>(std::min<off_t>(st.st_size, kMaxFolderFileSize));
  out = std::make_unique<FolderFileSource>(fd, size);
  return kOk;
}

}  // namespace vorn::dos
