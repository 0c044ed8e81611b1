// Printing a catalog list (F8 in the viewer):
//
//   1. "Esc to cancel print" on the status line.
//   2. An empty user index: the box "No records in file" / "Press any
//      key...", a key, and nothing is printed (an existing disk file is left
//      as it was).
//   3. The job starts with the title of the list ("Disk List - Files" ...)
//      and the layout's heading line; when the printer is not ready and the
//      user gives up, nothing more happens.
//   4. The user index is walked from its start: before each entry the keys
//      typed ahead are read, and each Esc among them asks " -- Abort Print
//      --" / "Are you sure?" (the answer to the last Esc decides; Yes stops
//      the list). Entries with an empty key are passed over; every record the
//      viewer's selector accepts is printed as its 255-character row line
//      with '#' marking notes.
//   5. The job ends with its last page fed out, also after an abort. When
//      output failed (a full disk, a spooler gone away) the job stops there
//      and an error box names the DOS error; the program goes on.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalog/catalog_fileblock.h"
#include "catalog/catalog_record.h"
#include "config/column_layout.h"
#include "config/system_defaults.h"
#include "kit/colours.h"
#include "kit/message_forms.h"
#include "viewing/print_hook.h"
#include "viewing/print_job.h"
#include "viewing/record_filter.h"

namespace vorn::viewing {

enum class PrintOutcome {
  kPrinted,     // the whole list went out
  kNoRecords,   // the user index is empty
  kNotStarted,  // the printer was not ready and the user gave up
  kAborted,     // Esc, and Yes to the abort question
  kFailed,      // an output error ended the job
};

struct PrintListColours {
  kit::ColourSet viewer;  // the status line
  kit::ColourSet menu;    // the "No records in file" box
};

// "Disk List - Volumes", "Disk List - Archives" or "Disk List - Files".
std::string_view PrintTitle(catalog::RecordKind list);

// The job's destination, disk file and top margin from the settings, its
// page length from the printer layout's line count (the low byte, as the
// settings record keeps a page length).
PrintJobSetup PrintSetupFor(const config::SystemDefaults& defaults,
                            const config::ColumnLayout& printer_layout, int32_t date);

// Today's date as a catalog day number.
int32_t Today();

// Prints the list of `fileblock` with the given layout and job setup;
// `state` is the viewer's record filter over that fileblock, its selector
// prepared.
PrintOutcome PrintCatalogList(kit::MessageForms& forms, const PrintListColours& colours,
                              const PrintJobSetup& setup, catalog::RecordKind list,
                              const config::ColumnLayout& layout,
                              catalog::CatalogFileblock& fileblock, ViewerState& state);

}  // namespace vorn::viewing
