/*
 * Removes and renames catalog entries together with the records that hang off them. A volume's
 * archive and file records, and an archive's member files, are reached by walking index 4 from the
 * key built from the owner record. Each walk goes on past failed deletes or renames, and
 * FirstError keeps the first engine error for the caller. RemoveEntry and RenameVolume drive this
 * by kind, show progress through an optional callback, and keep the volume list in step with the
 * volume fileblock's name keys.
 */
#include "cataloging/volume_maintenance.h"

#include <algorithm>

#include "base/archive_type.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"

namespace vorn::cataloging {

namespace {

using catalog::CatalogFileblock;
using catalog::CatalogRecord;

// Volume names, and the volume names stored in member records, are cut to this length.
constexpr size_t kNameLength = 12;

std::string TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Keeps the first error met while a walk goes on past failures.
class FirstError {
 public:
  // Takes IsamError only while the engine reports a failure and no code is kept yet, so it must be
  // called straight after the failing call.
  void Note() {
    if (engine::IsamOK || code_ != 0) return;
    code_ = engine::IsamError;
  }
  // Hands the kept code back to the engine, so the caller reads the first failure in IsamError;
  // with none it sets 0.
  bool Finish() {
    engine::SetIsamError(code_);
    return code_ == 0;
  }

 private:
  int code_ = 0;
};

// Calls `handle` for every record of index 4 whose key, trimmed of blanks,
// equals the volume key of `owner`; `handle` returns false to stop the walk
// (a record that could not be read). False when the walk was stopped or
// hit an engine error; a blank key reaches no record.
bool WalkVolume(CatalogFileblock& fileblock, const CatalogRecord& owner,
                const std::function<bool(int32_t ref)>& handle) {
  const std::string wanted = fileblock.BuildKey(owner, catalog::kVolumeIndex);
  if (TrimBlanks(wanted).empty()) return true;
  std::string key = wanted;
  int32_t ref = 0;
  bool found = fileblock.SearchKey(catalog::kVolumeIndex, key, ref);
  while (found && TrimBlanks(key) == wanted) {
    if (!handle(ref)) return false;
    found = fileblock.NextKey(catalog::kVolumeIndex, ref, key);
  }
  int error = engine::IsamError;
  // Leaving the loop on a different key, or running past the last key, is a normal end. The error
  // is then cleared so the caller sees none.
  bool ended = found || error == engine::kIsamNoKeyAtOrAfter || error == engine::kIsamNoNextKey;
  if (ended) engine::SetIsamError(0);
  return ended;
}

}  // namespace

bool RemoveRecord(CatalogFileblock& fileblock, int32_t ref, catalog::VolumeList* volumes) {
  CatalogRecord record;
  if (!fileblock.ReadRecord(ref, record)) return false;
  if (!fileblock.DeleteRecord(ref, record)) return false;
  fileblock.SubtractFromTotals(record);
  if (record.IsVolume() && volumes) volumes->Remove(fileblock.BuildKey(record, catalog::kNameIndex));
  return true;
}

bool RemoveVolumeMembers(CatalogFileblock& fileblock, const CatalogRecord& volume) {
  FirstError first;
  CatalogRecord record;
  bool walked = WalkVolume(fileblock, volume, [&](int32_t ref) {
    if (!fileblock.ReadRecord(ref, record)) return false;
    if (fileblock.DeleteRecord(ref, record)) {
      // Only records with in-use flag 1 are taken out of the totals.
      if (record.in_use == 1) fileblock.SubtractFromTotals(record);
    } else {
      first.Note();
    }
    return true;
  });
  if (!walked) return false;
  return first.Finish();
}

bool RemoveArchiveMembers(CatalogFileblock& files, const CatalogRecord& archive) {
  FirstError first;
  CatalogRecord record;
  bool walked = WalkVolume(files, archive, [&](int32_t ref) {
    if (!files.ReadRecord(ref, record)) return false;
    if (!record.IsFile()) return false;
    // The archive's file name is rebuilt from the member's base name and type and compared, with
    // the directory, against the archive record.
    bool member = record.in_use == 1 &&
                  base::ArchiveFileName(record.archive_name, record.archive_type) == archive.name &&
                  record.directory == archive.directory;
    if (!member) return true;
    if (files.DeleteRecord(ref, record)) files.SubtractFromTotals(record);
    else first.Note();
    return true;
  });
  if (!walked) return false;
  return first.Finish();
}

bool RenameRecord(CatalogFileblock& fileblock, int32_t ref, const CatalogRecord& record,
                  std::string_view new_name) {
  CatalogRecord renamed = record;
  // The new name is cut to 12 characters.
  std::string name(new_name.substr(0, std::min(new_name.size(), kNameLength)));
  // A volume record changes its own name; archives and files change the volume name they carry;
  // any other kind is written back unchanged.
  if (record.IsVolume()) renamed.name = name;
  else if (record.IsFile() || record.IsArchive()) renamed.volume_name = name;
  return fileblock.ModifyRecord(ref, record, renamed);
}

bool RenameVolumeMembers(CatalogFileblock& fileblock, const CatalogRecord& volume,
                         std::string_view new_name) {
  FirstError first;
  CatalogRecord record;
  bool walked = WalkVolume(fileblock, volume, [&](int32_t ref) {
    if (!fileblock.ReadRecord(ref, record)) return false;
    if (!RenameRecord(fileblock, ref, record, new_name)) first.Note();
    return true;
  });
  if (!walked) return false;
  return first.Finish();
}

bool RemoveEntry(catalog::Catalog& catalog, catalog::RecordKind list, int32_t ref,
                 const CatalogRecord& record, const BottomText& show) {
  auto say = [&](std::string_view text) {
    if (show) show(text);
  };
  FirstError first;
  switch (list) {
    case catalog::RecordKind::kVolume: {
      say("Removing Volume  ");
      // If the volume record itself cannot be removed, its members stay and the engine error of
      // that call stands.
      if (!RemoveRecord(catalog.volumes, ref, &catalog.volume_list)) return false;
      CatalogRecord owner = record;
      // Members carry the volume's name as their volume name, so this owner builds the same
      // index-4 key they are filed under.
      owner.volume_name = owner.name;
      say("Removing Archives");
      if (!RemoveVolumeMembers(catalog.archives, owner)) first.Note();
      say("Removing Files   ");
      if (!RemoveVolumeMembers(catalog.files, owner)) first.Note();
      break;
    }
    case catalog::RecordKind::kArchive:
      say("Removing Archive");
      if (!RemoveRecord(catalog.archives, ref, nullptr)) return false;
      say("Removing Files  ");
      if (!RemoveArchiveMembers(catalog.files, record)) first.Note();
      break;
    case catalog::RecordKind::kFile:
      return RemoveRecord(catalog.files, ref, nullptr);
  }
  return first.Finish();
}

RenameOutcome RenameVolume(catalog::Catalog& catalog, int32_t ref, const CatalogRecord& record,
                           std::string_view new_name, const BottomText& show) {
  auto say = [&](std::string_view text) {
    if (show) show(text);
  };
  // For example, "  ABC " becomes "ABC"; an all-blank name gives kEmptyName before anything is
  // changed.
  std::string name = TrimBlanks(new_name);
  if (name.size() > kNameLength) name.resize(kNameLength);
  if (name.empty()) return RenameOutcome::kEmptyName;
  say("Renaming Volume  ");
  if (!RenameRecord(catalog.volumes, ref, record, name)) return RenameOutcome::kRefused;
  CatalogRecord renamed = record;
  renamed.name = name;
  // The old name key leaves the list and the new one enters, so the list follows the renamed
  // record.
  catalog.volume_list.Remove(catalog.volumes.BuildKey(record, catalog::kNameIndex));
  catalog.volume_list.Insert(catalog.volumes.BuildKey(renamed, catalog::kNameIndex));
  CatalogRecord owner = record;
  // The old name is used for the walk, since members still carry it until they are renamed.
  owner.volume_name = record.name;
  FirstError first;
  say("Renaming Archives");
  if (!RenameVolumeMembers(catalog.archives, owner, name)) first.Note();
  say("Renaming Files   ");
  if (!RenameVolumeMembers(catalog.files, owner, name)) first.Note();
  // kPartly means the volume record was renamed but at least one member could not be.
  return first.Finish() ? RenameOutcome::kRenamed : RenameOutcome::kPartly;
}

}  // namespace vorn::cataloging
