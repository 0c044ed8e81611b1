/*
 * Reads a FAT file system from an image. Mount takes the image and loads the active FAT copy into
 * memory; NextCluster and ClusterChain follow chains in that copy with range and loop checks.
 * DirectoryExtents turns a directory into byte ranges of the image, ReadDirectory parses them into
 * entries, and ResolveDirectory walks path parts down from the root; listing, label lookup and
 * opening files build on these. A broken chain is reported as a separate tail error, so the
 * entries that could be read are still returned. Opened files hold a shared_ptr to the volume, so
 * the volume must itself be owned by one.
 */
#include "dos/fat_volume.h"

#include <algorithm>
#include <unordered_set>

#include "base/text.h"
#include "dos/dos_errors.h"
#include "dos/fat_layout.h"
#include "dos/short_names.h"

namespace vorn::dos {
namespace {

using namespace fat;

// A file opened in an image: the clusters of its chain that could be
// followed, and whether the chain broke before the file's size was covered.
class FatFileSource : public FileSource {
 public:
  // clusters holds only the part of the chain that could be followed; the volume pointer keeps the
  // image and FAT alive while the file is open.
  FatFileSource(std::shared_ptr<FatVolume> volume, uint32_t size, std::vector<uint32_t> clusters)
      : volume_(std::move(volume)), size_(size), clusters_(std::move(clusters)) {}

  uint32_t Size() const override { return size_; }

  // A read may span clusters: with 2048-byte clusters, offset 3000 and length 2000 read 1096 bytes
  // of the second cluster from byte 952, then 904 bytes of the third from byte 0.
  int ReadAt(uint32_t offset, void* buffer, uint32_t length, uint32_t& got) override {
    got = 0;
    // Reading at or past the end is not an error; it yields zero bytes.
    if (offset >= size_) return kOk;
    length = std::min(length, size_ - offset);
    const FatGeometry& g = volume_->Geometry();
    auto* out = static_cast<uint8_t*>(buffer);
    while (got < length) {
      uint64_t at = uint64_t{offset} + got;
      uint64_t index = at / g.cluster_bytes;
      // The chain broke before this point; got keeps the bytes already read.
      if (index >= clusters_.size()) return kGeneralFailure;
      uint32_t within = static_cast<uint32_t>(at % g.cluster_bytes);
      uint32_t part = std::min(length - got, g.cluster_bytes - within);
      if (!volume_->Image().ReadAt(g.ClusterOffset(clusters_[index]) + within, out + got, part))
        return kGeneralFailure;
      got += part;
    }
    return kOk;
  }

 private:
  std::shared_ptr<FatVolume> volume_;
  uint32_t size_;
  std::vector<uint32_t> clusters_;
};

}  // namespace

FatEntry ParseFatEntry(const uint8_t* raw, FatType type) {
  FatEntry out;
  DirEntry& e = out.entry;
  e.attr = raw[kEntryAttrOff];
  std::string name(reinterpret_cast<const char*>(raw), 8);
  std::string ext(reinterpret_cast<const char*>(raw) + 8, 3);
  // A first byte of 0x05 stands for a name that really begins with 0xE5, which would otherwise
  // mark a free slot.
  if (static_cast<uint8_t>(name[0]) == kEntryE5Escape) name[0] = static_cast<char>(kEntryFree);
  if (e.attr & kAttrLabel) {
    // A label uses all 11 bytes as one text with no dot: "MY DISK    " gives "MY DISK".
    e.name = base::TrimRightBlanks(name + ext);
  } else {
    name = std::string(base::TrimRightBlanks(name));
    ext = std::string(base::TrimRightBlanks(ext));
    // "README  TXT" gives "README.TXT"; an all-blank extension gives just "README".
    e.name = ext.empty() ? name : name + "." + ext;
  }
  e.stamp.time = base::LoadU16(raw + kEntryTimeOff);
  e.stamp.date = base::LoadU16(raw + kEntryDateOff);
  e.size = base::LoadU32(raw + kEntrySizeOff);
  out.cluster = base::LoadU16(raw + kEntryClusterLowOff);
  // Only FAT32 entries contribute the high word of the cluster number.
  if (type == FatType::kFat32)
    out.cluster |= uint32_t{base::LoadU16(raw + kEntryClusterHighOff)} << 16;
  return out;
}

int FatVolume::Mount(std::unique_ptr<ByteSource> image) {
  image_ = std::move(image);
  int rc = LocateFatVolume(*image_, geometry_);
  if (rc != kOk) return rc;
  const FatGeometry& g = geometry_;
  uint64_t entries = uint64_t{g.cluster_count} + 2;
  // The same sizes ComputeRegions checked against the FAT's sectors.
  uint64_t bytes = g.type == FatType::kFat12 ? (entries * 3 + 1) / 2
                 : g.type == FatType::kFat16 ? entries * 2 : entries * 4;
  // Only the active copy is read; the other copies are never looked at.
  uint64_t offset = g.fat_offset + uint64_t{g.active_fat} * g.fat_sectors * g.bytes_per_sector;
  // The size was checked against the image, so this allocation is bounded by it.
  fat_.assign(static_cast<size_t>(bytes), 0);
  if (!image_->ReadAt(offset, fat_.data(), fat_.size())) return kNotReady;
  return kOk;
}

// cluster must lie in 2..cluster_count + 1, which keeps the index inside fat_; ClusterChain and
// GetFree keep to that range.
uint32_t FatVolume::NextCluster(uint32_t cluster) const {
  switch (geometry_.type) {
    case FatType::kFat12: {
      // FAT12 entries take 1.5 bytes: cluster 2 uses the low 12 bits of bytes 3-4, cluster 3 the
      // high 12 bits of bytes 4-5.
      size_t at = cluster + cluster / 2;
      uint16_t v = base::LoadU16(&fat_[at]);
      return (cluster & 1) ? (v >> 4) : (v & 0x0FFF);
    }
    case FatType::kFat16: return base::LoadU16(&fat_[size_t{cluster} * 2]);
    // The top four bits of a FAT32 entry are not part of the next cluster number.
    case FatType::kFat32: return base::LoadU32(&fat_[size_t{cluster} * 4]) & 0x0FFFFFFF;
  }
  return 0;
}

bool FatVolume::IsEndOfChain(uint32_t value) const {
  switch (geometry_.type) {
    case FatType::kFat12: return value >= 0x0FF8;
    case FatType::kFat16: return value >= 0xFFF8;
    case FatType::kFat32: return value >= 0x0FFFFFF8;
  }
  return true;
}

// Clusters collected before a failure stay in out, so callers can use the part that could be
// followed; a limit of 0 follows the chain to its end.
int FatVolume::ClusterChain(uint32_t first, uint32_t limit, std::vector<uint32_t>& out) const {
  uint32_t max = geometry_.cluster_count + 1;
  std::unordered_set<uint32_t> seen;
  for (uint32_t cluster = first;;) {
    // Free (0), reserved and bad-cluster values all fall outside 2..count + 1, since
    // ComputeRegions bounded the count.
    if (cluster < 2 || cluster > max) return kGeneralFailure;  // also the bad-cluster mark
    if (!seen.insert(cluster).second) return kGeneralFailure;  // the chain runs in a loop
    out.push_back(cluster);
    if (limit != 0 && seen.size() == limit) return kOk;
    uint32_t next = NextCluster(cluster);
    if (IsEndOfChain(next)) return kOk;
    cluster = next;
  }
}

uint32_t FatVolume::RootCluster() const {
  return geometry_.type == FatType::kFat32 ? geometry_.root_cluster : 0;
}

int FatVolume::DirectoryExtents(uint32_t cluster,
                                std::vector<std::pair<uint64_t, uint32_t>>& extents) {
  const FatGeometry& g = geometry_;
  // Cluster 0 is the FAT12/16 fixed root: one contiguous run of root_entries slots.
  if (cluster == 0) {
    extents.emplace_back(g.root_offset, g.root_entries * static_cast<uint32_t>(kEntrySize));
    return kOk;
  }
  // With 4096-byte clusters the limit is 2 MiB / 4096 + 1 = 513; reaching 513 clusters without an
  // end means the directory is longer than DOS allows.
  uint32_t limit = kMaxDirectoryBytes / g.cluster_bytes + 1;
  std::vector<uint32_t> chain;
  int rc = ClusterChain(cluster, limit, chain);
  for (uint32_t c : chain) extents.emplace_back(g.ClusterOffset(c), g.cluster_bytes);
  if (rc == kOk && chain.size() == limit) {  // no end within the largest size DOS allows
    // Only the extra cluster is dropped; the earlier extents remain usable.
    extents.pop_back();
    return kGeneralFailure;
  }
  return rc;
}

// Always returns kOk; whether the whole directory could be read is reported in tail_error.
int FatVolume::ReadDirectory(uint32_t cluster, std::vector<FatEntry>& entries, int& tail_error) {
  std::vector<std::pair<uint64_t, uint32_t>> extents;
  tail_error = DirectoryExtents(cluster, extents);
  std::vector<uint8_t> block;
  for (const auto& [offset, length] : extents) {
    block.resize(length);
    if (!image_->ReadAt(offset, block.data(), length)) {
      tail_error = kGeneralFailure;
      return kOk;
    }
    for (uint32_t at = 0; at + kEntrySize <= length; at += kEntrySize) {
      const uint8_t* raw = block.data() + at;
      if (raw[0] == kEntryEnd) {
        // An end marker closes the directory before any later broken part of its chain, so an
        // earlier chain error no longer applies.
        tail_error = kOk;
        return kOk;
      }
      // Free slots and long-name pieces are skipped, so deleted entries are not listed.
      if (raw[0] == kEntryFree || (raw[kEntryAttrOff] & 0x3F) == kAttrLongName) continue;
      FatEntry e = ParseFatEntry(raw, geometry_.type);
      // Absolute image offset of the entry's 32-byte slot.
      e.slot_offset = offset + at;
      entries.push_back(std::move(e));
    }
  }
  return kOk;
}

int FatVolume::ResolveDirectory(const std::vector<std::string>& dir, uint32_t& cluster,
                                std::vector<std::string>* canonical) {
  cluster = RootCluster();
  std::vector<uint32_t> visited{cluster};
  for (const std::string& part : dir) {
    std::vector<FatEntry> entries;
    int tail = kOk;
    // The tail error is kept so that a miss can be reported as an unreadable directory rather than
    // a missing one.
    ReadDirectory(cluster, entries, tail);
    auto found = std::find_if(entries.begin(), entries.end(), [&](const FatEntry& e) {
      // "." and ".." are refused, so the walk only moves downward and the cycle check below holds.
      return (e.entry.attr & kAttrDirectory) && !(e.entry.attr & kAttrLabel) &&
             e.entry.name != "." && e.entry.name != ".." && SameDosName(e.entry.name, part);
    });
    if (found == entries.end()) return tail != kOk ? tail : kPathNotFound;
    // A subdirectory at cluster 0 or at one of its own ancestors: a corrupt tree.
    if (found->cluster == 0 ||
        std::find(visited.begin(), visited.end(), found->cluster) != visited.end())
      return kGeneralFailure;
    cluster = found->cluster;
    visited.push_back(cluster);
    // canonical gets each name as stored on the disk, not as the caller spelled it.
    if (canonical) canonical->push_back(found->entry.name);
  }
  return kOk;
}

int FatVolume::ListDirectory(const std::vector<std::string>& dir, DirListing& out,
                             std::vector<std::string>* canonical) {
  uint32_t cluster = 0;
  int rc = ResolveDirectory(dir, cluster, canonical);
  if (rc != kOk) return rc;
  std::vector<FatEntry> entries;
  ReadDirectory(cluster, entries, out.error);
  // Cluster 0 is the fixed root of FAT12 and FAT16, so the node counts from 1.
  out.identity = {1, uint64_t{cluster} + 1};
  out.entries.clear();
  for (FatEntry& e : entries) out.entries.push_back(std::move(e.entry));
  return kOk;
}

bool FatVolume::FindLabel(FatEntry& label) {
  std::vector<FatEntry> entries;
  int tail = kOk;
  // Searches the root only; the first entry with the label bit wins.
  ReadDirectory(RootCluster(), entries, tail);
  for (FatEntry& e : entries) {
    if (e.entry.attr & kAttrLabel) {
      label = e;
      return true;
    }
  }
  return false;
}

DiskFree FatVolume::GetFree() const {
  uint64_t free = 0;
  // A zero FAT entry marks a free cluster.
  for (uint32_t c = 2; c <= geometry_.cluster_count + 1; ++c)
    if (NextCluster(c) == 0) ++free;
  return CapDiskFree(free, geometry_.cluster_count, geometry_.bytes_per_sector,
                     geometry_.sectors_per_cluster);
}

int FatVolume::OpenFile(const std::vector<std::string>& dir, const std::string& name,
                        std::unique_ptr<FileSource>& out) {
  uint32_t cluster = 0;
  int rc = ResolveDirectory(dir, cluster, nullptr);
  if (rc != kOk) return rc;
  std::vector<FatEntry> entries;
  int tail = kOk;
  ReadDirectory(cluster, entries, tail);
  auto found = std::find_if(entries.begin(), entries.end(), [&](const FatEntry& e) {
    // Labels are skipped so a file may share the label's name; directories match here but are
    // refused below.
    return !(e.entry.attr & kAttrLabel) && SameDosName(e.entry.name, name);
  });
  if (found == entries.end()) return tail != kOk ? tail : kFileNotFound;
  if (found->entry.attr & kAttrDirectory) return kAccessDenied;
  uint32_t size = found->entry.size;
  std::vector<uint32_t> clusters;
  if (size > 0) {
    // Rounded up: 5000 bytes in 2048-byte clusters need 3.
    uint32_t needed = static_cast<uint32_t>((uint64_t{size} + geometry_.cluster_bytes - 1) /
                                            geometry_.cluster_bytes);
    // A broken chain still opens: reads stop with an error where it breaks.
    ClusterChain(found->cluster, needed, clusters);
  }
  // shared_from_this requires this volume to be owned by a shared_ptr; the file then keeps it
  // alive.
  out = std::make_unique<FatFileSource>(shared_from_this(), size, std::move(clusters));
  return kOk;
}

// Lists every root slot in directory order, free ones and those past the end marker included.
int FatVolume::RootSlotOffsets(std::vector<uint64_t>& offsets) {
  std::vector<std::pair<uint64_t, uint32_t>> extents;
  int rc = DirectoryExtents(RootCluster(), extents);
  // A broken root chain fails the whole call, with no offsets added.
  if (rc != kOk) return rc;
  for (const auto& [offset, length] : extents) {
    for (uint32_t at = 0; at + kEntrySize <= length; at += kEntrySize) offsets.push_back(offset + at);
  }
  return kOk;
}

}  // namespace vorn::dos
