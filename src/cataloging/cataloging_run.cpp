/*
 * Runs one cataloging pass. RunVolumeStep gathers the VolumeFacts, then RecordWriter writes the
 * volume record and reports through update_mode() whether the run updates existing records. The
 * update indexes are emptied and, in update mode, rebuilt for archives and files before Walk
 * drives EntryStep through a DirectoryWalk. Inactive records are removed only after a complete
 * walk with no noted errors and a successful flush of what was walked. Finally, every open
 * fileblock writes its statistics and is flushed, and RunReport records how far each stage got.
 */
#include "cataloging/cataloging_run.h"

#include <functional>

#include "catalog/engine/isam.h"
#include "cataloging/entry_step.h"
#include "cataloging/record_writer.h"
#include "cataloging/run_errors.h"
#include "cataloging/update_index.h"
#include "cataloging/volume_step.h"
#include "cataloging/walk_messages.h"

namespace vorn::cataloging {

using catalog::CatalogFileblock;

namespace {

RecordFields VolumeRecordFields(const VolumeFacts& facts, const std::string& category) {
  RecordFields fields;
  fields.kind = catalog::RecordKind::kVolume;
  fields.name = facts.catalogued_name;
  fields.category = category;
  // Size is the used space (capacity minus free bytes) and second_size is the capacity, both
  // narrowed to int32_t. For example, a capacity of 1457664 with 362496 free gives a size of
  // 1095168.
  fields.size = static_cast<int32_t>(facts.free.Capacity() - facts.free.FreeBytes());
  fields.second_size = static_cast<int32_t>(facts.free.Capacity());
  fields.date = facts.date;
  fields.time = facts.time;
  fields.volume_name = facts.volume_name;
  return fields;
}

WalkOutcome Walk(const RunContext& context, RecordWriter& writer, const VolumeFacts& facts) {
  const char letter = static_cast<char>(context.defaults.drive_letter);
  EntrySettings settings;
  // Copies every archive type's Expand setting, which the Catalog dialog may have changed, into
  // the settings EntryStep works from.
  for (int type = 0; type < config::kArchiveTypeCount; ++type)
    settings.expand[type] = context.defaults.expand[type];
  settings.category = context.state.category;
  settings.volume_name = facts.catalogued_name;
  EntryStep entry_step(context.catalog, writer, context.drives, context.screen, settings);
  // entry_step is passed by std::ref so the walk drives this same object. The lambda lets the
  // screen's abort request stop the walk.
  DirectoryWalk walk(context.drives, std::ref(entry_step),
                     [&context] { return context.screen.AbortRequested(); });
  // hold lives until Walk returns, so it spans the whole of walk.Run.
  dos::ListingHold hold(context.drives, letter);
  return walk.Run(letter);
}

// Flushes the volume, archive and file fileblocks with their statistics
// records, so that the totals on the disk follow the records also when the
// program is stopped before it closes the catalog; the first error or 0.
int FlushCatalog(catalog::Catalog& catalog) {
  // Keeps only the first error, but still writes and flushes every fileblock after a failure.
  int first = 0;
  for (CatalogFileblock* fileblock : catalog.InOpenOrder()) {
    // Statistics are written before the flush so that the flush carries them to the disk.
    const bool written = fileblock->WriteStatistics();
    if (!written && first == 0) first = engine::IsamError;
    if (!fileblock->FlushCatalogFileblock() && first == 0) first = engine::IsamError;
  }
  return first;
}

// Flushes archives, then files. It stops at the first failure, noting it in errors, and returns
// false, which blocks the removal of inactive records.
bool FlushWalked(catalog::Catalog& catalog, RunErrors& errors) {
  for (CatalogFileblock* fileblock : {static_cast<CatalogFileblock*>(&catalog.archives),
                                      static_cast<CatalogFileblock*>(&catalog.files)}) {
    if (!fileblock->FlushCatalogFileblock()) {
      errors.Note(engine::IsamError);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string UnreadableMessage(int count) {
  return "Unreadable directories: " + std::to_string(count);
}

RunReport RunCataloging(const RunContext& context, bool quick) {
  RunReport report;
  RunScreen& screen = context.screen;
  catalog::Catalog& catalog = context.catalog;
  VolumeFacts facts;
  // A failed volume step returns with walked false, before anything is written.
  if (!RunVolumeStep(context.drives, context.defaults, context.state, screen, quick, facts))
    return report;
  report.walked = true;
  report.catalogued_name = facts.catalogued_name;

  RunErrors errors;
  RecordWriter writer(catalog, context.defaults.add_disk_letter, errors);
  // The volume record is written first, since update_mode() is read from the writer right after
  // this call.
  writer.Write(VolumeRecordFields(facts, context.state.category));
  report.update_mode = writer.update_mode();
  // Emptied on every run. They are filled only in update mode, from the archive and file records
  // under the catalogued name.
  EmptyUpdateIndexes(catalog, errors);
  if (writer.update_mode()) {
    BuildUpdateIndex(catalog.archives, facts.catalogued_name, screen, errors);
    BuildUpdateIndex(catalog.files, facts.catalogued_name, screen, errors);
  }

  screen.OpenAddUpdate(context.defaults.catalog_name, facts.catalogued_name);
  report.walk = Walk(context, writer, facts);
  // Finishes the writer before errors are examined, so any error it notes still counts against
  // removal.
  writer.Finish();
  std::string result = WalkResultMessage(report.walk.result);
  if (!result.empty()) screen.BottomMessage(result);

  // What the walk wrote goes to the disk before anything is removed, so that
  // a write that fails only then still keeps the volume's other records.
  if (writer.update_mode() && report.walk.Complete() && !errors.Any() &&
      FlushWalked(catalog, errors)) {
    RemoveInactiveRecords(catalog.archives, screen, errors);
    RemoveInactiveRecords(catalog.files, screen, errors);
    report.removed_inactive = true;
  }
  // Only the first noted error is shown.
  if (errors.Any()) screen.MessageBox(IsamErrorText(errors.First()));
  if (report.walk.unreadable > 0) screen.MessageBox(UnreadableMessage(report.walk.unreadable));
  // Taken before the final flush, whose failure shows up only as flushed being false.
  report.first_error = errors.First();

  screen.CloseAddUpdate();
  screen.RedrawStatus();
  screen.ShowNotice("Complete. Flushing files.....");
  int flush_error = FlushCatalog(catalog);
  screen.RemoveNotice();
  if (flush_error != 0) screen.MessageBox(IsamErrorText(flush_error));
  // True only when FlushCatalog returned 0, that is, when every statistics write and flush
  // succeeded.
  report.flushed = flush_error == 0;
  return report;
}

}  // namespace vorn::cataloging
