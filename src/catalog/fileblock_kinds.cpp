/*
 * Supplies the per-kind behaviour of the three catalog fileblocks: volumes, archives and files.
 * Each kind's BuildKey hands its record to catalog::BuildKey with its own RecordKind and sequence
 * letters. Each kind's DefineIndexes goes through the shared Define helper, which first points the
 * engine at the kind's data and index extensions and then fills the object's definitions_. Volumes
 * can look up an existing record through the name index. Archives and files turn update keys back
 * into names and decide field by field whether two records are the same entry.
 */
#include "catalog/fileblock_kinds.h"

#include "catalog/keys.h"

namespace vorn::catalog {

namespace {

// One pair per index, in index-number order. Each pair matches the length and duplicates columns
// of the table in keys.h, so only volume index 1 rejects duplicate keys.
std::vector<engine::IndexDefinition> Definitions(RecordKind kind) {
  switch (kind) {
    case RecordKind::kVolume: return {{13, false}, {30, true}, {9, true}};
    case RecordKind::kArchive: return {{10, true}, {30, true}, {9, true}, {13, true}, {10, true}};
    case RecordKind::kFile: return {{13, true}, {30, true}, {9, true}, {13, true}, {23, true}};
  }
  // Reached only for a value outside the three enumerators, which gives no indexes.
  return {};
}

// Besides filling the definitions, this sets the engine's file extensions. Callers such as the
// rebuild code call DefineIndexes for that side effect alone, so the two steps must stay together
// here.
int Define(RecordKind kind, std::vector<engine::IndexDefinition>& definitions) {
  engine::SetFileExtensions(DataExtension(kind), IndexExtension(kind));
  definitions = Definitions(kind);
  return static_cast<int>(definitions.size());
}

}  // namespace

const char* DataExtension(RecordKind kind) {
  switch (kind) {
    case RecordKind::kVolume: return "DAV";
    case RecordKind::kArchive: return "DAA";
    case RecordKind::kFile: return "DAF";
  }
  // A value outside the three kinds gets an empty extension; IndexExtension does the same.
  return "";
}

const char* IndexExtension(RecordKind kind) {
  switch (kind) {
    case RecordKind::kVolume: return "IXV";
    case RecordKind::kArchive: return "IXA";
    case RecordKind::kFile: return "IXF";
  }
  return "";
}

std::string VolumeFileblock::BuildKey(const CatalogRecord& record, int index) const {
  return catalog::BuildKey(RecordKind::kVolume, record, index, sequence_letters());
}

int VolumeFileblock::DefineIndexes() { return Define(RecordKind::kVolume, definitions_); }

bool VolumeFileblock::FindExisting(std::string_view key, CatalogRecord& record) {
  int32_t ref = 0;
  // The volume name index rejects duplicates, so the key matches at most one record. A miss
  // returns false without reading anything.
  if (!FindKey(kNameIndex, key, ref)) return false;
  return ReadRecord(ref, record);
}

std::string ArchiveFileblock::BuildKey(const CatalogRecord& record, int index) const {
  return catalog::BuildKey(RecordKind::kArchive, record, index, sequence_letters());
}

int ArchiveFileblock::DefineIndexes() { return Define(RecordKind::kArchive, definitions_); }

std::string ArchiveFileblock::KeyToName(std::string_view key) const { return catalog::KeyToName(key); }

// Compares markers, flags, name, category, directory, reserved and volume name. Size, date and
// time are not compared, so two records that differ only in those count as the same entry.
bool ArchiveFileblock::SameEntry(const CatalogRecord& a, const CatalogRecord& b) const {
  return a.active_marker == b.active_marker && a.in_use == b.in_use && a.name == b.name &&
         a.category == b.category && a.directory == b.directory && a.reserved == b.reserved &&
         a.volume_name == b.volume_name;
}

std::string FileFileblock::BuildKey(const CatalogRecord& record, int index) const {
  return catalog::BuildKey(RecordKind::kFile, record, index, sequence_letters());
}

int FileFileblock::DefineIndexes() { return Define(RecordKind::kFile, definitions_); }

std::string FileFileblock::KeyToName(std::string_view key) const { return catalog::KeyToName(key); }

// Same test as the archive kind, except that archive_name takes the place of reserved.
bool FileFileblock::SameEntry(const CatalogRecord& a, const CatalogRecord& b) const {
  return a.active_marker == b.active_marker && a.in_use == b.in_use && a.category == b.category &&
         a.name == b.name && a.directory == b.directory && a.volume_name == b.volume_name &&
         a.archive_name == b.archive_name;
}

}  // namespace vorn::catalog
