// The cataloging run: reads one volume into the catalog. The volume record
// first, then a depth-first walk that writes a record for every file, every
// archive and every member of the archives it opens; cataloguing a volume
// of a name already in the catalog updates its records instead, keeping the
// category and notes typed into them, and removes those of files that have
// gone. Everything the run shows or asks goes through a RunScreen.
//
// A run leaves the volume's records it did not meet alone, rather than
// removing them as gone, whenever it cannot be sure they are: a walk ended
// by a key or mouse button or by a failed search of the root, a directory
// that could not be read, or a record operation that failed (which the run
// reports as "IsamError: " and the first error number).
#pragma once

#include <string>

#include "catalog/catalog.h"
#include "cataloging/directory_walk.h"
#include "cataloging/run_screen.h"
#include "cataloging/run_state.h"
#include "config/system_defaults.h"
#include "dos/drive_table.h"

namespace vorn::cataloging {

// What a run works on. The settings give the drive, the catalog's name, the
// two options and the Expand settings (which the Catalog dialog changes).
struct RunContext {
  catalog::Catalog& catalog;
  config::SystemDefaults& defaults;
  dos::DriveTable& drives;
  RunState& state;
  RunScreen& screen;
};

// How a run went, for its callers and tests (the user has been told).
struct RunReport {
  bool walked = false;  // false: the run ended in its volume step
  bool update_mode = false;
  std::string catalogued_name;
  WalkOutcome walk;
  int first_error = 0;  // first failed record operation (0: none)
  bool removed_inactive = false;  // the removal of inactive records ran
  bool flushed = false;           // the final flush succeeded
};

// The message that counts the directories a walk could not read.
std::string UnreadableMessage(int count);

// Quick mode (F5, Alt-A, a posted 205) skips the diskette prompt for a
// ready drive and the Catalog dialog for a labelled disk.
RunReport RunCataloging(const RunContext& context, bool quick);

}  // namespace vorn::cataloging
