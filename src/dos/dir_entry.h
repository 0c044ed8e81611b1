// One directory entry as find-first/find-next deliver it, and the entries of
// one directory in directory order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dos/dos_stamp.h"

namespace vorn::dos {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrLabel = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;
inline constexpr uint8_t kAttrLongName = 0x0F;  // long-name entries of images: never delivered

struct DirEntry {
  std::string name;    // CP437 8.3 name ("README.TXT", "." , ".."); a label: its text
  uint8_t attr = 0;
  DosStamp stamp;
  uint32_t size = 0;
  bool operator==(const DirEntry&) const = default;
};

// Tells the directories of one drive apart: device and node of a host
// folder, first cluster of an image directory. Both 0 when not known. A
// walk that meets a directory it has entered before has found a loop.
struct DirIdentity {
  uint64_t device = 0;
  uint64_t node = 0;
  bool Known() const { return device != 0 || node != 0; }
  bool operator==(const DirIdentity&) const = default;
};

struct DirListing {
  std::vector<DirEntry> entries;
  DirIdentity identity;
  // Non-zero when the directory broke off after `entries` (a corrupt image,
  // an unreadable folder): the search delivers the entries, then this code.
  int error = 0;
};

}  // namespace vorn::dos
