// The record entry screen: every field of one catalog record, of which the
// user may change the category and the notes. Fields that do not apply to
// the record's kind are hidden:
//
//   field             prompt (window row, column)     hidden for
//   volume name       "Volume Name: "  (1, 3)         volumes
//   archive           "Archive Name: " (2, 2)         volumes, archives
//   number of files   "Nr of Files: "  (2, 28)        files, archives
//   name              "File Name: "    (3, 5)
//   category          "Category: "     (3, 30)        (editable)
//   directory path    "SubDirectory: " (4, 2)         volumes
//   size              "Size: "         (5, 2)
//   second figure     "Number of Files: " (archives), "Compressed: "
//                     (files), "Capacity: " (volumes)  (5, 23)
//   date, time        "Date/Time: "    (6, 2)
//   notes             "Notes: "        (7, 5)         (editable)
//
// Choosing the notes field moves into the notes editor below the screen
// (421 bytes with the end mark; Ctrl-Enter, Alt-X, Alt-A or F5 come back,
// Esc does nothing there). Ctrl-Enter, Ctrl-K Ctrl-D or Ctrl-K Ctrl-Q accept
// the screen; Esc cancels it; Alt-X, Alt-A and F5 post their command and
// cancel it.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/catalog_record.h"
#include "viewing/viewing_context.h"

namespace vorn::viewing {

// The fields in tab order.
enum EntryField : int {
  kVolumeNameField = 0,
  kArchiveNameField,
  kNrOfFilesField,
  kFileNameField,
  kCategoryField,
  kDirectoryField,
  kSizeField,
  kSecondFigureField,
  kDateField,
  kTimeField,
  kNotesField,
  kEntryFieldCount,
};

// Notes bytes the editor holds besides the end mark.
constexpr int kNotesTextCapacity = catalog::kMaxNotesLength - 1;

inline constexpr std::string_view kNotesHelp =
    "Press <^Enter> when done editing notes to return to entry screen";
inline constexpr std::string_view kEntryHelp =
    "Press <^Enter> to keep the record, <Esc> to leave it as it was";

// " Modifying Record # 17 "; " Modifying " for record number 0.
std::string EntryTitle(int32_t ref);
// The archive base name followed by its type's four-character extension.
std::string ArchiveDisplayText(const catalog::CatalogRecord& record);
// The notes without their end mark.
std::string NotesText(const catalog::CatalogRecord& record);
// Whether a field is hidden for a record of the given kind.
bool EntryFieldHidden(int field, catalog::RecordKind kind);

// Edits the category and notes of `record` (number `ref`) in place. True
// when the user accepted the screen; false when it was cancelled, a
// posted command closed it or its windows did not fit (the record may
// then hold edits, which the caller drops). Only the category and the notes
// are ever changed.
bool EditRecord(ViewingContext& context, catalog::CatalogRecord& record, int32_t ref);

}  // namespace vorn::viewing
