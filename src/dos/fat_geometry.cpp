/*
 * Checks a FAT boot sector and works out where the FATs, fixed root and data area lie in an image.
 * LocateFatVolume first treats offset 0 as a boot sector and, failing that, reads an MBR and
 * parses the boot sector of its first FAT-typed partition. ParseBootSector runs three stages in
 * order: raw BPB fields with range checks, region arithmetic that picks the FAT type from the
 * cluster count and matches it against the BPB layout, and for FAT32 the extension fields. The
 * geometry is copied out only when every stage passes, so a failed call leaves the caller's copy
 * unchanged.
 */
#include "dos/fat_geometry.h"

#include "dos/dos_errors.h"
#include "dos/fat_layout.h"

namespace vorn::dos {
namespace {

using namespace fat;

// Zero is excluded, so a zero sectors-per-cluster is rejected.
bool IsPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Bytes of the FAT needed to hold entries 0 .. count + 1.
uint64_t FatBytesNeeded(FatType type, uint32_t count) {
  uint64_t entries = uint64_t{count} + 2;
  switch (type) {
    // FAT12 packs two entries into three bytes, rounded up: 10 clusters give 12 entries and (36 +
    // 1) / 2 = 18 bytes.
    case FatType::kFat12: return (entries * 3 + 1) / 2;
    case FatType::kFat16: return entries * 2;
    case FatType::kFat32: return entries * 4;
  }
  return 0;
}

// Reads the raw BPB fields; false when one of them is out of its range.
bool ReadBpbFields(const uint8_t* s, FatGeometry& g) {
  g.bytes_per_sector = base::LoadU16(s + kBytesPerSectorOff);
  g.sectors_per_cluster = s[kSectorsPerClusterOff];
  g.reserved_sectors = base::LoadU16(s + kReservedSectorsOff);
  g.fat_count = s[kFatCountOff];
  g.root_entries = base::LoadU16(s + kRootEntriesOff);
  g.total_sectors = base::LoadU16(s + kTotalSectors16Off);
  // A zero 16-bit count means the 32-bit field holds the value; the FAT size below works the same
  // way.
  if (g.total_sectors == 0) g.total_sectors = base::LoadU32(s + kTotalSectors32Off);
  g.fat_sectors = base::LoadU16(s + kFatSectors16Off);
  if (g.fat_sectors == 0) g.fat_sectors = base::LoadU32(s + kFatSectors32Off);
  if (g.bytes_per_sector < 512 || g.bytes_per_sector > 4096 || !IsPowerOfTwo(g.bytes_per_sector))
    return false;
  // A one-byte power of two is at most 128, so this alone bounds the cluster size.
  if (!IsPowerOfTwo(g.sectors_per_cluster)) return false;
  if (g.reserved_sectors == 0 || g.fat_count == 0 || g.fat_count > 4) return false;
  return g.total_sectors != 0 && g.fat_sectors != 0;
}

// Works out the regions and the FAT type; false when they do not add up.
bool ComputeRegions(const uint8_t* s, uint64_t image_size, FatGeometry& g) {
  uint64_t bps = g.bytes_per_sector;
  // Rounded up to whole sectors: 224 entries of 32 bytes on 512-byte sectors take 14 sectors.
  uint64_t root_sectors = (uint64_t{g.root_entries} * kEntrySize + bps - 1) / bps;
  uint64_t meta = uint64_t{g.reserved_sectors} + uint64_t{g.fat_count} * g.fat_sectors + root_sectors;
  if (meta >= g.total_sectors) return false;
  // A 1.44 MB floppy with 1 reserved sector, two 9-sector FATs and 14 root sectors has 33 sectors
  // of metadata, so (2880 - 33) / 1 = 2847 clusters, which is FAT12.
  uint64_t count = (g.total_sectors - meta) / g.sectors_per_cluster;
  // The upper bound keeps the highest cluster number, count + 1, below the values FAT32 reserves
  // for bad and end-of-chain marks.
  if (count == 0 || count > 0x0FFFFFF5) return false;
  g.cluster_count = static_cast<uint32_t>(count);
  g.type = count < 4085 ? FatType::kFat12 : count < 65525 ? FatType::kFat16 : FatType::kFat32;
  bool fat32_bpb = base::LoadU16(s + kFatSectors16Off) == 0;
  // The type from the cluster count must match the BPB's own layout: only FAT32 leaves the 16-bit
  // FAT size and the root entry count at zero.
  if ((g.type == FatType::kFat32) != fat32_bpb) return false;
  if ((g.type == FatType::kFat32) != (g.root_entries == 0)) return false;
  g.cluster_bytes = g.bytes_per_sector * g.sectors_per_cluster;
  // The FAT must hold an entry for every cluster, so NextCluster can index it without further
  // checks.
  if (FatBytesNeeded(g.type, g.cluster_count) > uint64_t{g.fat_sectors} * bps) return false;
  // Offsets include base, so a volume inside a partition is addressed directly in the image.
  g.fat_offset = g.base + g.reserved_sectors * bps;
  g.root_offset = g.fat_offset + uint64_t{g.fat_count} * g.fat_sectors * bps;
  g.data_offset = g.root_offset + root_sectors * bps;
  // The FATs and a fixed root must be inside the image; file data is
  // checked cluster by cluster when it is read.
  return g.data_offset <= image_size;
}

bool ReadFat32Fields(const uint8_t* s, FatGeometry& g) {
  g.root_cluster = base::LoadU32(s + kRootClusterOff);
  // The root must be a data cluster, numbered 2 to count + 1.
  if (g.root_cluster < 2 || g.root_cluster > g.cluster_count + 1) return false;
  uint16_t flags = base::LoadU16(s + kFat32FlagsOff);
  // With bit 7 set only the FAT numbered in bits 0-3 is in use; otherwise FAT 0 is read.
  g.active_fat = (flags & 0x80) ? (flags & 0x0F) : 0;
  if (g.active_fat >= g.fat_count) return false;
  uint16_t backup = base::LoadU16(s + kBackupBootOff);
  // A backup outside the reserved area cannot be a boot sector, so it is treated as absent.
  g.backup_boot_sector = (backup != 0 && backup != 0xFFFF && backup < g.reserved_sectors) ? backup : 0;
  return true;
}

bool IsFatPartitionType(uint8_t type) {
  // Clearing bit 4 folds each hidden type onto its plain one: 0x16 & 0xEF = 0x06.
  switch (type & 0xEF) {  // 0x1x: the same types marked hidden
    case 0x01: case 0x04: case 0x06: case 0x0B: case 0x0C: case 0x0E: return true;
    default: return false;
  }
}

}  // namespace

int ParseBootSector(const uint8_t* sector, uint64_t base, uint64_t image_size, FatGeometry& out) {
  FatGeometry g;
  g.base = base;
  if (!ReadBpbFields(sector, g) || !ComputeRegions(sector, image_size, g)) return kNotReady;
  if (g.type == FatType::kFat32) {
    if (!ReadFat32Fields(sector, g)) return kNotReady;
    // Without the extended signature there is no label field, so label_offset stays 0 and no boot
    // label is read or written.
    if (sector[kBootSignature32Off] == kExtendedBootSignature) g.label_offset = kBootLabel32Off;
  } else if (sector[kBootSignature16Off] == kExtendedBootSignature) {
    g.label_offset = kBootLabel16Off;
  }
  out = g;
  return kOk;
}

int LocateFatVolume(ByteSource& image, FatGeometry& out) {
  uint8_t sector[512];
  if (!image.ReadAt(0, sector, sizeof sector)) return kNotReady;
  // An unpartitioned image whose sector 0 is itself a valid boot sector is used as it is.
  if (ParseBootSector(sector, 0, image.Size(), out) == kOk) return kOk;
  if (sector[510] != 0x55 || sector[511] != 0xAA) return kNotReady;
  // Only the first entry with a FAT type is tried; its result is returned even when a later
  // partition would parse.
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t* entry = sector + kPartitionTableOff + i * kPartitionEntrySize;
    if (!IsFatPartitionType(entry[kPartitionTypeOff])) continue;
    // The start is an LBA in 512-byte sectors: 2048 gives byte 1048576. A start of 0 would point
    // back at the MBR.
    uint64_t base = uint64_t{base::LoadU32(entry + kPartitionStartOff)} * 512;
    uint8_t boot[512];
    if (base == 0 || !image.ReadAt(base, boot, sizeof boot)) return kNotReady;
    return ParseBootSector(boot, base, image.Size(), out);
  }
  return kNotReady;
}

}  // namespace vorn::dos
