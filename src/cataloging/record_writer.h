// The record writer: turns what a cataloging run found (the volume, a file,
// an archive, an archive member) into a catalog record and stores it in the
// fileblock of its kind. Cataloguing a volume whose name is already in the
// catalog makes the run an update: each record then replaces the stored one
// of the same identity (keeping the category and notes typed into it), found
// through the update index, which holds the volume's records not yet met.
//
// Every record operation that fails is noted in the run's errors, so that
// the run can say so and leave the volume's other records alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "catalog/catalog_record.h"
#include "cataloging/deferred_keys.h"
#include "cataloging/run_errors.h"

namespace vorn::cataloging {

// What the run hands in for one record.
struct RecordFields {
  catalog::RecordKind kind = catalog::RecordKind::kFile;
  std::string name;
  std::string category;
  int32_t size = 0;
  int32_t second_size = 0;
  int32_t date = 0;
  int32_t time = 0;
  std::string directory;     // directory path as the walk gives it ("A:\UTIL\")
  std::string archive_name;  // a member's archive file name ("DOCS.ZIP"); else empty
  std::string volume_name;
};

// The record the fields make: in-use flag 1, notes empty, the directory path
// without its "A:\" when `add_disk_letter` is off, cut to 36 characters; the
// archive base name and type from the record's own name (archives) or from
// the archive name (members).
catalog::CatalogRecord BuildCatalogRecord(const RecordFields& fields, bool add_disk_letter);

// The fields that make two records the same entry: kind, name, volume name,
// archive base name, archive type, directory path (whatever drive letter it
// starts with, or none) and reserved field. Volume names, keyed in upper
// case, are compared ignoring case.
bool SameIdentity(const catalog::CatalogRecord& a, const catalog::CatalogRecord& b);

class RecordWriter {
 public:
  RecordWriter(catalog::Catalog& catalog, bool add_disk_letter, RunErrors& errors)
      : catalog_(catalog), add_disk_letter_(add_disk_letter), errors_(errors),
        archive_keys_(catalog.archives, errors), file_keys_(catalog.files, errors) {}
  ~RecordWriter() { Finish(); }

  // Builds the record and stores it in the fileblock of its kind. A volume
  // record whose name the volume fileblock holds already sets update mode.
  // False when a record operation failed (noted in the run's errors).
  bool Write(const RecordFields& fields);

  bool update_mode() const { return update_mode_; }

  // Enters the keys of the archive and file records added so far. Outside
  // update mode they are held back and entered in bulk (deferred_keys.h);
  // the run finishes before it reports, removes or flushes anything.
  bool Finish();

 private:
  bool Add(catalog::CatalogFileblock& fileblock, catalog::CatalogRecord& record, int32_t& ref);
  bool Replace(catalog::CatalogFileblock& fileblock, int index, const std::string& key,
               catalog::CatalogRecord& record);
  bool FindMatch(catalog::CatalogFileblock& fileblock, int index, const std::string& key,
                 const catalog::CatalogRecord& wanted, int32_t& ref, catalog::CatalogRecord& old,
                 bool& found);

  catalog::Catalog& catalog_;
  bool add_disk_letter_;
  RunErrors& errors_;
  DeferredKeys archive_keys_;
  DeferredKeys file_keys_;
  bool update_mode_ = false;
};

}  // namespace vorn::cataloging
