// On-disk layout of FAT file systems, as read by the image drives. All numbers
// are little-endian. Offsets are from the start of the boot sector (BPB) or of
// a 32-byte directory entry.
//
// Boot sector (BIOS parameter block):
//   off size  field
//     0   3   jump instruction
//    11   2   bytes per sector         512, 1024, 2048 or 4096
//    13   1   sectors per cluster      power of two, 1..128
//    14   2   reserved sectors         >= 1 (boot sector included)
//    16   1   number of FATs           >= 1
//    17   2   root directory entries   FAT12/16; 0 on FAT32
//    19   2   total sectors (16-bit)   0: use the 32-bit field at 32
//    22   2   sectors per FAT (16-bit) 0 on FAT32: use the field at 36
//    32   4   total sectors (32-bit)
//  FAT12/16 extension:
//    38   1   extended boot signature  0x29: serial, label and type follow
//    43  11   volume label
//  FAT32 extension:
//    36   4   sectors per FAT
//    40   2   flags                    bit 7: only FAT number bits 0-3 is active
//    44   4   root directory cluster
//    50   2   backup boot sector       0 or 0xFFFF: none
//    66   1   extended boot signature  0x29
//    71  11   volume label
//   510   2   0x55 0xAA
//
// The FAT type follows from the number of data clusters: below 4085 FAT12,
// below 65525 FAT16, else FAT32. Cluster numbers run from 2 to count + 1.
//
// MBR disk image: sector 0 ends in 0x55 0xAA; four 16-byte partition entries
// start at 446: type at +4, first sector (LBA, 512-byte sectors) at +8.
//
// Directory entry (32 bytes):
//     0   8   name, blank padded; 0x00 = end of directory, 0xE5 = free,
//             0x05 = a name that begins with 0xE5
//     8   3   extension, blank padded
//    11   1   attributes; 0x0F marks a long-name entry
//    20   2   first cluster, high word (FAT32)
//    22   2   time (packed DOS time)
//    24   2   date (packed DOS date)
//    26   2   first cluster, low word
//    28   4   size in bytes
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/little_endian.h"

namespace vorn::dos::fat {

inline constexpr size_t kBytesPerSectorOff = 11;
inline constexpr size_t kSectorsPerClusterOff = 13;
inline constexpr size_t kReservedSectorsOff = 14;
inline constexpr size_t kFatCountOff = 16;
inline constexpr size_t kRootEntriesOff = 17;
inline constexpr size_t kTotalSectors16Off = 19;
inline constexpr size_t kFatSectors16Off = 22;
inline constexpr size_t kTotalSectors32Off = 32;
inline constexpr size_t kBootSignature16Off = 38;
inline constexpr size_t kBootLabel16Off = 43;
inline constexpr size_t kFatSectors32Off = 36;
inline constexpr size_t kFat32FlagsOff = 40;
inline constexpr size_t kRootClusterOff = 44;
inline constexpr size_t kBackupBootOff = 50;
inline constexpr size_t kBootSignature32Off = 66;
inline constexpr size_t kBootLabel32Off = 71;
inline constexpr uint8_t kExtendedBootSignature = 0x29;

inline constexpr size_t kPartitionTableOff = 446;
inline constexpr size_t kPartitionEntrySize = 16;
inline constexpr size_t kPartitionTypeOff = 4;
inline constexpr size_t kPartitionStartOff = 8;

inline constexpr size_t kEntrySize = 32;
inline constexpr size_t kEntryAttrOff = 11;
inline constexpr size_t kEntryClusterHighOff = 20;
inline constexpr size_t kEntryTimeOff = 22;
inline constexpr size_t kEntryDateOff = 24;
inline constexpr size_t kEntryClusterLowOff = 26;
inline constexpr size_t kEntrySizeOff = 28;
inline constexpr uint8_t kEntryEnd = 0x00;
inline constexpr uint8_t kEntryFree = 0xE5;
inline constexpr uint8_t kEntryE5Escape = 0x05;

inline constexpr size_t kLabelLength = 11;
inline constexpr uint32_t kMaxDirectoryBytes = 65536 * 32;  // what DOS allows a directory

}  // namespace vorn::dos::fat
