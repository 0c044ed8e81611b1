// Finding records of a catalog by wild-card masks without opening it: the
// data file of one list is read front to back (read-only, one block in
// memory at a time) and each record's name is matched exactly as the
// viewer's wild-card mode matches it. Behind `vorninfo find`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_record.h"

namespace vorn::viewing {

struct FindRequest {
  std::string catalog_name;  // base name, as for the catalog files
  catalog::RecordKind list = catalog::RecordKind::kFile;
  // Compare letters as they stand; the viewer (and the default) upper-case
  // mask and name, so "readme.*" finds README.TXT.
  bool exact_case = false;
  // Mask words; each argument may hold several, split as the viewer's wild
  // card mask is (blank, ',' and ';').
  std::vector<std::string> masks;
};

// One line of the output for a record, tab-separated: volume, directory,
// name, size, date (yyyy-mm-dd or "-"), time (hh:mm:ss or "-"), and the
// archive's file name for a member (empty otherwise). Texts pass through
// the printable-text form, so no byte of a name breaks a line or a field.
std::string FoundLine(const catalog::CatalogRecord& record);

// Calls `line` with the line of every record the masks select, in record
// order. False with a reason in `error` when the data file cannot be read,
// or (after the records that are there) when it was cut short; records
// whose sections are damaged are skipped.
bool FindInCatalog(const FindRequest& request, const std::function<void(std::string_view)>& line,
                   std::string& error);

}  // namespace vorn::viewing
