#include "viewing/print_list.h"

#include <string>

#include "catalog/engine/isam.h"
#include "catalog/fileblock_kinds.h"
#include "catalog/keys.h"
#include "dos/dos_stamp.h"
#include "kit/key_wait.h"
#include "kit/window.h"
#include "viewing/row_line.h"

namespace vorn::viewing {
namespace {

using catalog::RecordKind;

constexpr std::string_view kCancelHint = "Esc to cancel print";
constexpr int kStatusWidth = 78;

config::ListKind ListKindOf(RecordKind list) {
  switch (list) {
    case RecordKind::kVolume: return config::ListKind::kVolume;
    case RecordKind::kArchive: return config::ListKind::kArchive;
    case RecordKind::kFile: break;
  }
  return config::ListKind::kFile;
}

void ShowCancelHint(kit::MessageForms& forms, const kit::ColourSet& viewer) {
  const bool colour = forms.display().colour();
  forms.ShowBottomMessage(Centred(kCancelHint, kStatusWidth),
                          viewer.Attr(kit::role::kStatusLine, colour));
}

// The box shown instead of an empty printout; it waits for a key.
void ShowNoRecordsBox(kit::Display& display, const kit::ColourSet& menu) {
  kit::WindowOptions options;
  options.left = 30;
  options.top = 15;
  options.right = 70;
  options.bottom = 18;
  options.colours = menu;
  kit::Window box(display, options);
  box.Draw();
  box.WriteText(2, 2, "No records in file");
  box.WriteText(2, 3, "Press any key...");
  kit::WaitForKey(display);
  box.Hide();
  display.Refresh();
}

// Reads the keys typed ahead; each Esc asks whether to stop, and the answer
// to the last one decides. Other keys are dropped.
bool AbortRequested(kit::MessageForms& forms) {
  bool abort = false;
  for (kit::KeyCode key : kit::TakeWaitingKeys(forms.display())) {
    if (key == kit::keys::kEsc)
      abort = forms.RequestBox({" -- Abort Print --", "Are you sure?", "", ""});
  }
  return abort;
}

// Walks the user index and prints every accepted record; false when the user
// stopped it.
bool PrintRecords(kit::MessageForms& forms, PrintJob& job, const config::ColumnLayout& layout,
                  catalog::CatalogFileblock& fileblock, ViewerState& state) {
  fileblock.ClearKey(catalog::kUserIndex);
  int32_t ref = 0;
  std::string key;
  bool aborted = false;
  while (!job.Failed()) {
    if (AbortRequested(forms)) {
      aborted = true;
      break;
    }
    if (!fileblock.NextKey(catalog::kUserIndex, ref, key)) break;
    if (key.empty() || !state.AcceptRecord(ref, key)) continue;
    job.PrintLine(
        BuildRowLine(layout, state.record_buffer(), kPrintNotesMarker, state.duplicate_marker()));
  }
  // The end of the index (or a record that could not be read) is no error
  // for whoever uses the engine next.
  engine::SetIsamError(0);
  return !aborted;
}

}  // namespace

std::string_view PrintTitle(RecordKind list) {
  switch (list) {
    case RecordKind::kVolume: return "Disk List - Volumes";
    case RecordKind::kArchive: return "Disk List - Archives";
    case RecordKind::kFile: break;
  }
  return "Disk List - Files";
}

PrintJobSetup PrintSetupFor(const config::SystemDefaults& defaults,
                            const config::ColumnLayout& printer_layout, int32_t date) {
  PrintJobSetup setup;
  // A destination byte no dialog writes (a damaged file) prints to the file.
  const uint8_t destination = defaults.printer_destination;
  setup.destination = destination <= static_cast<uint8_t>(config::kDiskFile)
                          ? static_cast<dos::PrintDestination>(destination)
                          : dos::PrintDestination::kDiskFile;
  setup.disk_file = defaults.print_file;
  setup.top_margin = defaults.top_blank_lines;
  setup.page_length = printer_layout.line_count & 0xFF;
  setup.date = date;
  // The catalog's files and the configuration file lie in the current folder.
  for (const catalog::RecordKind kind :
       {catalog::RecordKind::kVolume, catalog::RecordKind::kArchive, catalog::RecordKind::kFile}) {
    for (const char* extension : {catalog::DataExtension(kind), catalog::IndexExtension(kind)})
      setup.guarded_files.push_back(defaults.catalog_name + "." + extension);
  }
  setup.guarded_files.push_back("VORN.INI");
  return setup;
}

int32_t Today() { return base::DosDateToDay(dos::NowDosStamp().date); }

PrintOutcome PrintCatalogList(kit::MessageForms& forms, const PrintListColours& colours,
                              const PrintJobSetup& setup, RecordKind list,
                              const config::ColumnLayout& layout,
                              catalog::CatalogFileblock& fileblock, ViewerState& state) {
  ShowCancelHint(forms, colours.viewer);
  if (fileblock.UsedKeys(catalog::kUserIndex) <= 0) {
    engine::SetIsamError(0);
    ShowNoRecordsBox(forms.display(), colours.menu);
    return PrintOutcome::kNoRecords;
  }
  PrintJob job(forms, setup);
  if (!job.Start(PrintTitle(list), "", BuildHeadingLine(layout), false) && !job.Failed())
    return PrintOutcome::kNotStarted;
  const bool completed = !job.Failed() && PrintRecords(forms, job, layout, fileblock, state);
  if (!job.End()) {
    forms.ErrorBox(PrintErrorLines(job.DosError()));
    return PrintOutcome::kFailed;
  }
  return completed ? PrintOutcome::kPrinted : PrintOutcome::kAborted;
}

// The viewer's screen layout is not printed from: the printer layout of the
// same list is.
void PrintList(PrintContext& context, RecordKind list, const config::ColumnLayout&,
               catalog::CatalogFileblock& fileblock, ViewerState& state) {
  const config::Configuration& settings = context.settings;
  const config::ColumnLayout& layout =
      settings.Layout(ListKindOf(list), config::Device::kPrinter);
  PrintListColours colours;
  colours.viewer = settings.Colours(config::ColourRecord::kViewScreens);
  colours.menu = settings.Colours(config::ColourRecord::kMainMenu);
  const PrintJobSetup setup =
      PrintSetupFor(settings.defaults, layout, context.date ? *context.date : Today());
  PrintCatalogList(context.forms, colours, setup, list, layout, fileblock, state);
}

}  // namespace vorn::viewing
