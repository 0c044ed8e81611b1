/*
 * Sets or clears a FAT volume's label in two places: the root directory's label entry and the boot
 * sector's label field. ScanRoot walks the root's slots once to find an existing label entry and
 * the first reusable slot; WriteRootEntry then rewrites that entry or creates one; WriteBootLabels
 * copies the text into the boot sector and, on FAT32, into its backup. The root entry is written
 * first, so a failed root write leaves the boot label untouched.
 */
#include "dos/fat_label_writer.h"

#include <cstring>
#include <vector>

#include "base/text.h"
#include "dos/dir_entry.h"
#include "dos/dos_errors.h"
#include "dos/fat_layout.h"
#include "dos/short_names.h"

namespace vorn::dos {
namespace {

using namespace fat;

// Root slots of interest: the label entry, the first free slot, and whether
// that free slot is the end marker (then the slot after it must become one).
struct RootScan {
  // Offsets are absolute in the image; after_free stays 0 when the free slot is the root's last.
  uint64_t label = 0, free = 0, after_free = 0;
  bool has_label = false, has_free = false, free_is_end = false;
};

int ScanRoot(FatVolume& volume, RootScan& scan) {
  std::vector<uint64_t> slots;
  int rc = volume.RootSlotOffsets(slots);
  if (rc != kOk) return rc;
  // The scan stops at the end marker or at the first label entry, whichever comes first; only a
  // free slot met before that is recorded.
  for (size_t i = 0; i < slots.size(); ++i) {
    uint8_t raw[kEntrySize];
    if (!volume.Image().ReadAt(slots[i], raw, sizeof raw)) return kGeneralFailure;
    bool end = raw[0] == kEntryEnd;
    if ((end || raw[0] == kEntryFree) && !scan.has_free) {
      scan.has_free = true;
      scan.free = slots[i];
      scan.free_is_end = end;
      scan.after_free = i + 1 < slots.size() ? slots[i + 1] : 0;
    }
    if (end) break;
    uint8_t attr = raw[kEntryAttrOff];
    // Long-name entries carry the label bit in their attribute, so comparing the low six bits with
    // the long-name value excludes them.
    if (raw[0] != kEntryFree && (attr & kAttrLabel) && (attr & 0x3F) != kAttrLongName) {
      scan.has_label = true;
      scan.label = slots[i];
      break;
    }
  }
  return kOk;
}

int WriteRootEntry(FatVolume& volume, const RootScan& scan, const std::string& text, DosStamp stamp) {
  ByteSource& image = volume.Image();
  // Time then date, as their fields lie side by side in the entry, so one 4-byte write covers
  // both.
  uint8_t stamps[4];
  base::StoreU16(stamps, stamp.time);
  base::StoreU16(stamps + 2, stamp.date);
  if (scan.has_label) {
    // Only the 11 name bytes and the stamps are rewritten; the attribute and the other fields of
    // the entry stay as they are.
    bool ok = image.WriteAt(scan.label, text.data(), kLabelLength) &&
              image.WriteAt(scan.label + kEntryTimeOff, stamps, sizeof stamps);
    return ok ? kOk : kAccessDenied;
  }
  if (!scan.has_free) return kAccessDenied;  // the root is full
  // Zeroed, so the new label entry has no cluster and no size.
  uint8_t raw[kEntrySize] = {};
  std::memcpy(raw, text.data(), kLabelLength);
  raw[kEntryAttrOff] = kAttrLabel;
  std::memcpy(raw + kEntryTimeOff, stamps, sizeof stamps);
  if (!image.WriteAt(scan.free, raw, sizeof raw)) return kAccessDenied;
  // The end marker just overwritten moves one slot on, so the directory still ends right after the
  // new entry; if the free slot was the root's last, there is no slot to mark.
  if (scan.free_is_end && scan.after_free != 0) {
    uint8_t end = kEntryEnd;
    if (!image.WriteAt(scan.after_free, &end, 1)) return kAccessDenied;
  }
  return kOk;
}

int WriteBootLabels(FatVolume& volume, const std::string& text) {
  const FatGeometry& g = volume.Geometry();
  // label_offset is 0 when the boot sector has no extended signature, so there is no field to
  // write.
  if (g.label_offset == 0) return kOk;
  ByteSource& image = volume.Image();
  if (!image.WriteAt(g.base + g.label_offset, text.data(), kLabelLength)) return kAccessDenied;
  if (g.backup_boot_sector == 0) return kOk;
  // backup_boot_sector is set only for FAT32, which is why the FAT32 signature offset is the one
  // checked.
  uint64_t backup = g.base + uint64_t{g.backup_boot_sector} * g.bytes_per_sector;
  uint8_t signature = 0;
  // A backup that cannot be read or lacks the signature is left alone and the call still succeeds.
  if (!image.ReadAt(backup + kBootSignature32Off, &signature, 1) ||
      signature != kExtendedBootSignature)
    return kOk;
  return image.WriteAt(backup + g.label_offset, text.data(), kLabelLength) ? kOk : kAccessDenied;
}

}  // namespace

std::string StoredLabel(std::string_view label) {
  // "data" becomes "DATA" plus seven blanks; a longer label keeps only its first 11 characters.
  std::string text = base::AsciiUpper(label.substr(0, kLabelLength));
  text.append(kLabelLength - text.size(), ' ');
  return text;
}

int WriteFatLabel(FatVolume& volume, std::string_view label, DosStamp stamp) {
  std::string text = StoredLabel(label);
  bool blank = text.find_first_not_of(' ') == std::string::npos;
  RootScan scan;
  int rc = ScanRoot(volume, scan);
  if (rc != kOk) return rc;
  if (blank) {
    if (scan.has_label) {
      uint8_t freed = kEntryFree;
      // Marking the first byte free removes the entry and leaves the rest of the root as it is.
      if (!volume.Image().WriteAt(scan.label, &freed, 1)) return kAccessDenied;
    }
    // Padded with blanks to the full 11 characters of the field.
    return WriteBootLabels(volume, "NO NAME    ");
  }
  rc = WriteRootEntry(volume, scan, text, stamp);
  if (rc != kOk) return rc;
  return WriteBootLabels(volume, text);
}

}  // namespace vorn::dos
