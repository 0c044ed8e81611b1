// Rebuild and reorganise of a fileblock whose index is missing or defective,
// or whose data file was not closed properly.
//
// Every readable active record is copied from the old data file into a new
// one, then every index is built anew from the copied records:
//
//   1. The data file N.<data> is renamed to the backup N.SAV (an existing
//      N.SAV alone is taken as the old data: an interrupted rebuild resumes;
//      N.SAV beside a data file is refused with 10465 and nothing changes).
//   2. A new fileblock N is created and opened.
//   3. Data pass: the backup is scanned section by section; each active head
//      section (first 4 bytes 0) is read with its chain and added to the new
//      data file as a variable-length record. A chain that loops or leads
//      past the end of the file is left out and its head section dumped to
//      the report under "Data not readable".
//   4. The new data file is flushed and the backup deleted.
//   5. Index passes: for each index, the records are read in record-number
//      order and their keys added. A key that duplicates another in an index
//      without duplicates removes its record (keys of the earlier indexes and
//      the record itself) and dumps it to the report; of the records sharing
//      a key, the one with the lowest record number stays. The keys are
//      gathered and sorted first when they fit in a key batch (key_batch.h),
//      so that they go into the index in key order; the records are still
//      walked in record order for the report, the deletions and the progress
//      calls, which are the same either way.
//
// The report N.MSG is a text file (CR LF line ends) opened at the first
// problem; a rebuild without problems writes none. A report that exists
// already is appended to, so an earlier report (which may hold the only copy
// of records that were left out) is never lost.
//
// A name "data;index;backup" names the three files separately; a separate
// backup may live on another file system, where the data file is copied
// instead of renamed.
//
// A failure before step 4 leaves N.SAV beside a partial data file without
// index; a failure after it leaves a complete data file without index. Both
// make the next open fail with 10010. While the rebuild runs, a fatal signal
// leaves the new fileblock marked in use.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/engine/isam.h"

namespace vorn::engine {

// Error codes of rebuild and reorganise.
inline constexpr int kIsamBackupRenameFailed = 10399;   // data file not renamed to the backup
inline constexpr int kIsamNoDataNoBackup = 10410;       // data file not renamed, no backup exists
inline constexpr int kIsamNoMemoryForRebuild = 10411;   // record buffers not available
inline constexpr int kIsamRecordLengthTooLarge = 10412;  // record length above 65520
inline constexpr int kIsamNoMemoryForCopy = 10420;      // copy buffer below 2048 bytes
inline constexpr int kIsamProgressFailed = 10460;       // the progress operation said stop
inline constexpr int kIsamBackupAndDataExist = 10465;   // an earlier rebuild was interrupted
// Writing the report failed: 9500 + the I/O result (2 file not found,
// 3 path not found, 4 too many open files, 5 access denied, 101 disk write
// error).
inline constexpr int kIsamReportWriteFailed = 9500;

using RecordBytes = std::span<const std::uint8_t>;

struct RebuildHooks {
  // The key of a record in index 1..n. Without it every key is empty.
  std::function<std::string(RecordBytes record, int index)> buildKey;
  // Called after each record: index 0 in the data pass, i in the pass of
  // index i, with the records read and written so far in that pass. False
  // ends the rebuild with 10460. May be empty.
  std::function<bool(int index, std::int32_t read, std::int32_t written, RecordBytes record)>
      progress;
  // Empty keys are entered too (otherwise a record gets no entry for them).
  bool addEmptyKeys = false;
};

// Reorganise's conversion step: fills `out` with the new form of the record
// `in`; false leaves the record out.
using ConvertRecFunction =
    std::function<bool(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out)>;

// The files a rebuild of fileblock `name` works on, with the engine's data
// and index extensions in force.
struct RebuildFileNames {
  std::string fileblock;  // "data;index" (or the plain name) for create/open
  std::string data;
  std::string index;
  std::string backup;
  std::string report;
  bool separateBackup = false;
};
RebuildFileNames MakeRebuildFileNames(std::string_view name);

// Rebuilds fileblock `name` with record length `recordLength` and the given
// indexes; every active record is copied unchanged. Leaves IsamOK/IsamError.
void RebuildFiles(std::string_view name, std::int32_t recordLength,
                  std::span<const IndexDefinition> indexes, const RebuildHooks& hooks);

// The same with a conversion step and a new record length; the old data
// file's sections have the record length its header gives.
void ReorganiseFiles(std::string_view name, std::int32_t recordLength,
                     std::span<const IndexDefinition> indexes, const RebuildHooks& hooks,
                     const ConvertRecFunction& convert);

}  // namespace vorn::engine
