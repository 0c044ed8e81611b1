#include "cataloging/record_writer.h"

#include <algorithm>

#include "base/archive_type.h"
#include "catalog/engine/isam.h"
#include "catalog/keys.h"
#include "catalog/upper_case.h"

namespace vorn::cataloging {

using catalog::CatalogFileblock;
using catalog::CatalogRecord;
using catalog::RecordKind;

namespace {

bool IsNotFound(int code) { return engine::ErrorClass(code) == engine::kErrorClassNotFound; }

bool BlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// An archive's base name (up to its first dot, at most 8 characters) and the
// type of its extension. On a folder drive names keep their case, so the
// extension is compared ignoring case ("docs.zip" is a ZIP archive too).
void SetArchiveOf(std::string_view file_name, CatalogRecord& record) {
  record.archive_name = std::string(file_name.substr(0, file_name.find('.')));
  if (record.archive_name.size() > catalog::kArchiveNameCapacity)
    record.archive_name.resize(catalog::kArchiveNameCapacity);
  record.archive_type =
      static_cast<uint8_t>(base::ArchiveCode(base::ArchiveTypeOfExtension(catalog::JustExtension(file_name))));
}

std::string StoredDirectory(std::string path, bool add_disk_letter) {
  if (!add_disk_letter && path.size() >= 2 && path[1] == ':') path.erase(0, 3);
  if (path.size() > catalog::kDirectoryCapacity) path.resize(catalog::kDirectoryCapacity);
  return path;
}

}  // namespace

CatalogRecord BuildCatalogRecord(const RecordFields& fields, bool add_disk_letter) {
  // Strings longer than their fields are cut as storing would cut them, so
  // that the record compares equal to itself read back.
  auto cut = [](std::string_view text, size_t capacity) {
    return std::string(text.substr(0, std::min(text.size(), capacity)));
  };
  CatalogRecord record = catalog::BlankRecord();
  record.in_use = 1;
  record.kind = static_cast<uint8_t>(fields.kind);
  record.name = cut(fields.name, catalog::kNameCapacity);
  record.category = cut(fields.category, catalog::kCategoryCapacity);
  record.size = fields.size;
  record.date = fields.date;
  record.time = fields.time;
  record.second_size = fields.second_size;
  record.volume_name = cut(fields.volume_name, catalog::kVolumeNameCapacity);
  if (record.IsArchive())
    SetArchiveOf(fields.name, record);
  else if (record.IsFile() && !fields.archive_name.empty())
    SetArchiveOf(fields.archive_name, record);
  record.directory = StoredDirectory(fields.directory, add_disk_letter);
  return record;
}

namespace {

// The directory path below its drive: a diskette read in another drive, or
// catalogued with the drive letter left out of its paths, is the same disk,
// and its records keep what the user typed into them.
std::string_view PathBelowDrive(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(std::min<size_t>(path.size(), 3));
  return path;
}

// Volume names are keyed in upper case: a volume renamed in lower case in
// the volume list is the volume its label names.
bool SameVolumeName(std::string_view a, std::string_view b) {
  return a == b || catalog::Up(a) == catalog::Up(b);
}

}  // namespace

bool SameIdentity(const CatalogRecord& a, const CatalogRecord& b) {
  const bool same_name = a.IsVolume() ? SameVolumeName(a.name, b.name) : a.name == b.name;
  return a.kind == b.kind && same_name && SameVolumeName(a.volume_name, b.volume_name) &&
         a.archive_name == b.archive_name && a.archive_type == b.archive_type &&
         PathBelowDrive(a.directory) == PathBelowDrive(b.directory) && a.reserved == b.reserved;
}

bool RecordWriter::Write(const RecordFields& fields) {
  CatalogRecord record = BuildCatalogRecord(fields, add_disk_letter_);
  CatalogFileblock& fileblock = catalog_.Fileblock(fields.kind);
  const bool volume = record.IsVolume();
  int32_t ref = 0;
  // Outside update mode a file or archive needs no key of its own here.
  if (!volume && !update_mode_) return Add(fileblock, record, ref);
  const int index = volume ? catalog::kNameIndex : catalog::kUpdateIndex;
  const std::string key = fileblock.BuildKey(record, index);
  if (volume && !update_mode_) {
    CatalogRecord existing;
    if (fileblock.FindExisting(key, existing))
      update_mode_ = true;
    else if (!IsNotFound(engine::IsamError))
      errors_.Note(engine::IsamError);
  }
  if (!update_mode_) return Add(fileblock, record, ref);
  return Replace(fileblock, index, key, record);
}

bool RecordWriter::Finish() {
  bool archives = archive_keys_.Finish();
  return file_keys_.Finish() && archives;
}

bool RecordWriter::Add(CatalogFileblock& fileblock, CatalogRecord& record, int32_t& ref) {
  record.in_use = 1;
  if (!update_mode_ && !record.IsVolume())
    return (record.IsArchive() ? archive_keys_ : file_keys_).Add(record, ref);
  if (!fileblock.AddRecord(record, ref)) {
    errors_.Note(engine::IsamError);
    return false;
  }
  fileblock.AddToTotals(record);
  if (record.IsVolume()) catalog_.volume_list.Insert(fileblock.BuildKey(record, catalog::kNameIndex));
  return true;
}

// Update mode: the stored record of the same identity takes the new one's
// place, keeping its category (unless blank) and its notes; without one the
// record comes in new. Either way the update index no longer holds it.
bool RecordWriter::Replace(CatalogFileblock& fileblock, int index, const std::string& key,
                           CatalogRecord& record) {
  const bool volume = record.IsVolume();
  int32_t ref = 0;
  CatalogRecord old;
  bool found = false;
  if (!FindMatch(fileblock, index, key, record, ref, old, found)) return false;
  if (!found && volume) {
    // The name is taken by a volume of another identity (the same alias given
    // to another disk): the name stands for this disk now, so its record is
    // replaced rather than left stale beside records it no longer describes.
    if (!fileblock.FindKey(index, key, ref) || !fileblock.ReadRecord(ref, old)) {
      errors_.Note(engine::IsamError);
      return false;
    }
    found = true;
  }
  if (!found) {
    if (!Add(fileblock, record, ref)) return false;
  } else {
    record.in_use = 1;
    if (!BlankText(old.category)) record.category = old.category;
    if (old.notes.size() > 1) record.notes = old.notes;
    if (!fileblock.ModifyRecord(ref, old, record)) {
      errors_.Note(engine::IsamError);
      return false;
    }
    fileblock.SubtractFromTotals(old);
    fileblock.AddToTotals(record);
  }
  if (!volume && !fileblock.DeleteKey(catalog::kUpdateIndex, ref, key)) {
    errors_.Note(engine::IsamError);
    return false;
  }
  return true;
}

// The first record under `key` in `index` whose identity equals `wanted`.
// Records of equal identity have equal keys, so the look stops at the first
// different key. False only for an engine error.
bool RecordWriter::FindMatch(CatalogFileblock& fileblock, int index, const std::string& key,
                             const CatalogRecord& wanted, int32_t& ref, CatalogRecord& old,
                             bool& found) {
  found = false;
  if (!fileblock.FindKey(index, key, ref)) {
    if (IsNotFound(engine::IsamError)) return true;
    errors_.Note(engine::IsamError);
    return false;
  }
  std::string at_key = key;
  for (;;) {
    if (!fileblock.ReadRecord(ref, old)) {
      errors_.Note(engine::IsamError);
      return false;
    }
    if (SameIdentity(old, wanted)) {
      found = true;
      return true;
    }
    if (!fileblock.NextKey(index, ref, at_key)) {
      if (IsNotFound(engine::IsamError)) return true;
      errors_.Note(engine::IsamError);
      return false;
    }
    if (at_key != key) return true;
  }
}

}  // namespace vorn::cataloging
