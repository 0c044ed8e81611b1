// Where the parts of a FAT file system lie in an image, checked against the
// image's size before anything else is read.
#pragma once

#include <cstdint>

#include "dos/byte_source.h"

namespace vorn::dos {

enum class FatType { kFat12, kFat16, kFat32 };

struct FatGeometry {
  uint64_t base = 0;  // byte offset of the boot sector in the image
  FatType type = FatType::kFat12;
  uint32_t bytes_per_sector = 0;
  uint32_t sectors_per_cluster = 0;
  uint32_t reserved_sectors = 0;
  uint32_t fat_count = 0;
  uint32_t root_entries = 0;   // FAT12/16 fixed root directory
  uint32_t total_sectors = 0;
  uint32_t fat_sectors = 0;
  uint32_t root_cluster = 0;   // FAT32
  uint32_t active_fat = 0;
  uint32_t backup_boot_sector = 0;  // FAT32; 0 when none
  uint32_t cluster_count = 0;  // data clusters: numbers 2 .. cluster_count + 1
  uint32_t cluster_bytes = 0;
  uint64_t fat_offset = 0;     // absolute offsets in the image
  uint64_t root_offset = 0;    // FAT12/16
  uint64_t data_offset = 0;
  uint32_t label_offset = 0;   // label field in the boot sector; 0 when it has none

  uint64_t ClusterOffset(uint32_t cluster) const {
    return data_offset + uint64_t{cluster - 2} * cluster_bytes;
  }
};

// Checks one boot sector (512 bytes) found at `base` of an image of
// `image_size` bytes. 0, or kNotReady when it is not a usable FAT one.
int ParseBootSector(const uint8_t* sector, uint64_t base, uint64_t image_size, FatGeometry& out);

// Finds the file system: a boot sector at offset 0, else the first FAT
// partition of an MBR. 0, or kNotReady.
int LocateFatVolume(ByteSource& image, FatGeometry& out);

}  // namespace vorn::dos
