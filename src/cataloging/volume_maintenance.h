// Removing and renaming catalog entries from the catalog viewer: Del removes
// a volume with all its archives and files, an archive with its member
// files, or a single file; Alt-R renames a volume and carries the new name
// into every archive and file record of that volume.
//
// Archive and file records belong to a volume through their volume name
// (index 4 of their fileblocks, key: the upper-cased volume name); a member
// belongs to its archive through the archive base name and type together
// with the directory path. The walks over index 4 handle only records whose
// key, trimmed of blanks, equals the volume's key.
//
// A record that cannot be read ends an operation at that point (what was
// done stays done); a failed delete or modify is undone by the fileblock and
// the walk goes on with the next record.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "catalog/catalog_fileblock.h"
#include "catalog/catalog_record.h"
#include "catalog/volume_list.h"

namespace vorn::cataloging {

// Shows a progress text on the bottom row ("Removing Volume  " ...); the
// screen pads it to the row's width in its colours.
using BottomText = std::function<void(std::string_view text)>;

// --- Steps --------------------------------------------------------------------

// Reads record `ref`, takes it out of the statistics and deletes it with its
// keys; a volume's name also leaves the volume list (when one is given).
bool RemoveRecord(catalog::CatalogFileblock& fileblock, int32_t ref, catalog::VolumeList* volumes);

// Deletes every record of an archive or file fileblock that belongs to the
// volume whose record copy is given (its volume-name field set to the
// volume's name).
bool RemoveVolumeMembers(catalog::CatalogFileblock& fileblock, const catalog::CatalogRecord& volume);

// Deletes the member file records of an archive record.
bool RemoveArchiveMembers(catalog::CatalogFileblock& files, const catalog::CatalogRecord& archive);

// Gives a volume record a new name, or an archive or file record a new
// volume name, with ModifyRecord (the name is cut to 12 characters).
bool RenameRecord(catalog::CatalogFileblock& fileblock, int32_t ref,
                  const catalog::CatalogRecord& record, std::string_view new_name);

// Renames the volume name in every record of an archive or file fileblock
// that belongs to the volume whose record copy is given.
bool RenameVolumeMembers(catalog::CatalogFileblock& fileblock, const catalog::CatalogRecord& volume,
                         std::string_view new_name);

// --- Commands of the viewer ------------------------------------------------------

// Del on the list of `list` kind: removes the entry `record` (as read, with
// its record number) and what belongs to it, showing the progress texts.
// False when a step failed (IsamError holds the first failure).
bool RemoveEntry(catalog::Catalog& catalog, catalog::RecordKind list, int32_t ref,
                 const catalog::CatalogRecord& record, const BottomText& show);

enum class RenameOutcome {
  kRenamed,
  kEmptyName,     // the new name is blank: nothing changed
  kRefused,       // the volume record could not be renamed (IsamError tells
                  // why, e.g. another volume has that name): nothing changed
  kPartly,        // the volume was renamed, but some archive or file record
                  // failed (IsamError holds the first failure)
};

// Alt-R: renames the volume `record` (number `ref`) to `new_name` (blanks
// at both ends dropped) and then its archives and files. The volume list
// holds the new name afterwards.
RenameOutcome RenameVolume(catalog::Catalog& catalog, int32_t ref, const catalog::CatalogRecord& record,
                           std::string_view new_name, const BottomText& show);

}  // namespace vorn::cataloging
