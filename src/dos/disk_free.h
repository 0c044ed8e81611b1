// The figures of the DOS free-space call (function 36h) as 32-bit values.
#pragma once

#include <cstdint>

namespace vorn::dos {

struct DiskFree {
  uint32_t free_clusters = 0;
  uint32_t total_clusters = 0;
  uint32_t bytes_per_sector = 0;
  uint32_t sectors_per_cluster = 0;

  uint32_t BytesPerCluster() const { return bytes_per_sector * sectors_per_cluster; }
  uint32_t Capacity() const { return BytesPerCluster() * total_clusters; }
  uint32_t FreeBytes() const { return BytesPerCluster() * free_clusters; }
};

// Caps the cluster counts as DOS does for large drives, so that capacity and
// free bytes stay below 2 GiB and fit the 32-bit arithmetic of the callers.
DiskFree CapDiskFree(uint64_t free_clusters, uint64_t total_clusters,
                     uint32_t bytes_per_sector, uint32_t sectors_per_cluster);

}  // namespace vorn::dos
