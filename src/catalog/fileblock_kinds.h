// The three kinds of catalog fileblock: volumes (data "DAV", index "IXV",
// 3 indexes), archives ("DAA", "IXA", 5) and files ("DAF", "IXF", 5). Each
// builds its own keys; the volume kind finds existing volumes by name; the
// archive and file kinds know when two records describe the same entry.
#pragma once

#include "catalog/catalog_fileblock.h"

namespace vorn::catalog {

class VolumeFileblock : public CatalogFileblock {
 public:
  VolumeFileblock() : CatalogFileblock(RecordKind::kVolume) {}
  std::string BuildKey(const CatalogRecord& record, int index) const override;
  int DefineIndexes() override;
  bool FindExisting(std::string_view key, CatalogRecord& record) override;
  char KindLetter() const override { return 'v'; }
};

class ArchiveFileblock : public CatalogFileblock {
 public:
  ArchiveFileblock() : CatalogFileblock(RecordKind::kArchive) {}
  std::string BuildKey(const CatalogRecord& record, int index) const override;
  int DefineIndexes() override;
  char KindLetter() const override { return 'a'; }
  std::string KeyToName(std::string_view key) const override;
  bool SameEntry(const CatalogRecord& a, const CatalogRecord& b) const override;
};

class FileFileblock : public CatalogFileblock {
 public:
  FileFileblock() : CatalogFileblock(RecordKind::kFile) {}
  std::string BuildKey(const CatalogRecord& record, int index) const override;
  int DefineIndexes() override;
  char KindLetter() const override { return 'f'; }
  std::string KeyToName(std::string_view key) const override;
  bool SameEntry(const CatalogRecord& a, const CatalogRecord& b) const override;
};

// The data and index file extensions of a kind.
const char* DataExtension(RecordKind kind);
const char* IndexExtension(RecordKind kind);

}  // namespace vorn::catalog
