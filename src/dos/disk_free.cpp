/*
 * Caps cluster counts so that cluster size times cluster count stays within 0x7FFFFFFF and the
 * 32-bit products of DiskFree cannot overflow.
 */
#include "dos/disk_free.h"

#include <algorithm>

namespace vorn::dos {

DiskFree CapDiskFree(uint64_t free_clusters, uint64_t total_clusters,
                     uint32_t bytes_per_sector, uint32_t sectors_per_cluster) {
  DiskFree out;
  out.bytes_per_sector = bytes_per_sector;
  out.sectors_per_cluster = sectors_per_cluster;
  uint64_t cluster_bytes = uint64_t{bytes_per_sector} * sectors_per_cluster;
  // With 512-byte sectors and 64 sectors per cluster, 32768-byte clusters give a limit of 65535
  // clusters; a zero cluster size caps both counts to 0.
  uint64_t limit = cluster_bytes == 0 ? 0 : 0x7FFFFFFFull / cluster_bytes;
  out.total_clusters = static_cast<uint32_t>(std::min(total_clusters, limit));
  out.free_clusters = static_cast<uint32_t>(std::min<uint64_t>(free_clusters, out.total_clusters));
  return out;
}

}  // namespace vorn::dos
