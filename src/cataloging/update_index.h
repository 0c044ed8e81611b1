// The update index (index 5 of the archive and file fileblocks) around an
// update run: emptied at the start of every run, filled with the records of
// the volume being catalogued again, and whatever the run did not meet again
// removed at its end.
#pragma once

#include <string_view>

#include "catalog/catalog.h"
#include "cataloging/run_errors.h"
#include "cataloging/run_screen.h"

namespace vorn::cataloging {

// Empties the update index of the archive and of the file fileblock.
void EmptyUpdateIndexes(catalog::Catalog& catalog, RunErrors& errors);

// Fills the (emptied) update index of an archive or file fileblock with the
// update keys of every record whose volume name is `catalogued_name`
// (ignoring case), showing each key on the bottom row. A failure is shown
// as "Isam Error " and its number; the index then stays partial.
void BuildUpdateIndex(catalog::CatalogFileblock& fileblock, std::string_view catalogued_name,
                      RunScreen& screen, RunErrors& errors);

// Deletes every record still in the update index, with its keys, and takes
// it out of the totals. Stops at the first engine error.
void RemoveInactiveRecords(catalog::CatalogFileblock& fileblock, RunScreen& screen,
                           RunErrors& errors);

}  // namespace vorn::cataloging
