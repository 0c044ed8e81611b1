// Writes the volume label of a FAT image: the root directory's label entry
// (changed in place, or created in the first free root slot) and the label
// field of the boot sector (and of its FAT32 backup).
#pragma once

#include <string>
#include <string_view>

#include "dos/dos_stamp.h"
#include "dos/fat_volume.h"

namespace vorn::dos {

// The label as it is stored: a-z upper-cased, cut and blank-padded to 11.
std::string StoredLabel(std::string_view label);

// `volume` must have been mounted on a writable image. A blank label removes
// the label entry and sets the boot sector's field to "NO NAME". 0, or
// kAccessDenied when the root has no free slot or the image refuses the write.
int WriteFatLabel(FatVolume& volume, std::string_view label, DosStamp stamp);

}  // namespace vorn::dos
