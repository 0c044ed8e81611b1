// A FAT file system in an image, read as DOS reads it: the FAT, cluster
// chains, directories (long-name entries ignored), files and free space.
// Every cluster number and chain is checked; a corrupt image gives error
// codes, never a crash or an endless loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dos/byte_source.h"
#include "dos/dir_entry.h"
#include "dos/disk_free.h"
#include "dos/fat_geometry.h"
#include "dos/file_source.h"

namespace vorn::dos {

// A directory entry with what the volume needs beyond what a search shows.
struct FatEntry {
  DirEntry entry;
  uint32_t cluster = 0;
  uint64_t slot_offset = 0;  // where its 32 bytes lie in the image
};

class FatVolume : public std::enable_shared_from_this<FatVolume> {
 public:
  // Locates the file system in `image` and reads its FAT. 0, or kNotReady.
  int Mount(std::unique_ptr<ByteSource> image);

  const FatGeometry& Geometry() const { return geometry_; }
  ByteSource& Image() { return *image_; }

  // Lists the directory named by `dir` (entry names from the root, compared
  // without case) in directory order. 0 with `out` (out.error set when the
  // directory broke off), kPathNotFound when a name is missing, or
  // kGeneralFailure. `canonical` (if given) receives the names as stored.
  int ListDirectory(const std::vector<std::string>& dir, DirListing& out,
                    std::vector<std::string>* canonical = nullptr);

  // The root directory's label entry; false when there is none.
  bool FindLabel(FatEntry& label);

  DiskFree GetFree() const;

  // Opens an ordinary (not directory, not label) file of directory `dir`.
  int OpenFile(const std::vector<std::string>& dir, const std::string& name,
               std::unique_ptr<FileSource>& out);

  // Where every 32-byte slot of the root directory lies, in order: for the
  // label writer. 0 or kGeneralFailure.
  int RootSlotOffsets(std::vector<uint64_t>& offsets);

  // Follows the chain from `first` and appends up to `limit` clusters
  // (0: no limit). 0, or kGeneralFailure for a bad number or a loop.
  int ClusterChain(uint32_t first, uint32_t limit, std::vector<uint32_t>& out) const;

 private:
  uint32_t NextCluster(uint32_t cluster) const;
  bool IsEndOfChain(uint32_t value) const;
  // Byte ranges of a directory: the fixed root (cluster 0 on FAT12/16) or
  // the clusters of its chain.
  int DirectoryExtents(uint32_t cluster, std::vector<std::pair<uint64_t, uint32_t>>& extents);
  int ReadDirectory(uint32_t cluster, std::vector<FatEntry>& entries, int& tail_error);
  int ResolveDirectory(const std::vector<std::string>& dir, uint32_t& cluster,
                       std::vector<std::string>* canonical);
  uint32_t RootCluster() const;

  std::unique_ptr<ByteSource> image_;
  FatGeometry geometry_;
  std::vector<uint8_t> fat_;
};

// Reads the 32 bytes of one directory entry into a search result.
FatEntry ParseFatEntry(const uint8_t* raw, FatType type);

}  // namespace vorn::dos
