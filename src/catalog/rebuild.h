// Rebuilding the catalog's fileblocks: the engine's rebuild driven by a
// CatalogFileblock object (its name, index definitions, keys, progress line
// and add-empty-keys flag), and the menu command that rebuilds all three.
#pragma once

#include "catalog/catalog.h"
#include "catalog/catalog_fileblock.h"

namespace vorn::catalog {

// Rebuilds the files of a fileblock that is not open, as the open offers it
// when the fileblock is defective (CatalogPrompts::rebuild_fileblock): the
// object's name, index definitions, BuildKey, ShowRebuildProgress and
// add-empty-keys flag are used, with the catalog record length. Returns
// IsamOK; IsamError holds the reason of a failure.
bool RebuildClosedFileblock(CatalogFileblock& fileblock);

// Rebuilds an open fileblock: closes it, rebuilds it with its own settings
// (the statistics counters are zeroed and recounted from the records while
// index 1 is built) and opens it again. On a failure the message "Unable to
// rebuild data and index; status = " + IsamError is shown and false is
// returned: the program must then end with exit code 1.
bool RebuildFileblock(CatalogFileblock& fileblock);

// The menu command: rebuilds the volume, archive and file fileblocks in
// that order, naming each on the second-last screen line, then clears that
// line and the bottom line and reloads the volume list. Stops at the first
// failure and returns false (the program must end with exit code 1).
bool RebuildCatalog(Catalog& catalog);

}  // namespace vorn::catalog
