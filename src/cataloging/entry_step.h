// The cataloging walk's step for one file: a file record, or, for a file
// whose extension names an archive type with its Expand setting on, an
// archive record followed by one file record per member its reader
// delivers. The Add/Update window follows every record.
#pragma once

#include <array>
#include <string>

#include "catalog/catalog.h"
#include "cataloging/record_writer.h"
#include "cataloging/run_screen.h"
#include "config/system_defaults.h"
#include "dos/dir_entry.h"
#include "dos/drive_table.h"

namespace vorn::cataloging {

struct EntrySettings {
  std::array<bool, config::kArchiveTypeCount> expand{};  // by archive type code
  std::string category;      // the current category
  std::string volume_name;   // the catalogued name
};

// The Add/Update window's rows for a record just written, filled into
// `rows` (whose strings are reused from record to record).
void FillAddUpdateRows(const catalog::Catalog& catalog, std::string_view directory,
                       std::string_view archive_name, std::string_view name, AddUpdateRows& rows);

class EntryStep {
 public:
  EntryStep(catalog::Catalog& catalog, RecordWriter& writer, dos::DriveTable& drives,
            RunScreen& screen, EntrySettings settings)
      : catalog_(catalog), writer_(writer), drives_(drives), screen_(screen),
        settings_(std::move(settings)) {}

  void operator()(const dos::DirEntry& entry, const std::string& directory);

 private:
  void Write(const RecordFields& fields, const std::string& directory);
  void ReadMembers(const dos::DirEntry& archive, const std::string& directory);

  catalog::Catalog& catalog_;
  RecordWriter& writer_;
  dos::DriveTable& drives_;
  RunScreen& screen_;
  EntrySettings settings_;
  AddUpdateRows rows_;
};

}  // namespace vorn::cataloging
