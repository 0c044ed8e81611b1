#include "shell/commands.h"

#include <string>

#include "cataloging/cataloging_run.h"
#include "cataloging/defaults_dialog.h"
#include "cataloging/file_directory.h"
#include "cataloging/kit_run_screen.h"
#include "dos/drive_table.h"
#include "kit/message_forms.h"
#include "shell/dos_shell.h"
#include "viewing/catalog_viewer.h"
#include "viewing/layout_editor.h"
#include "viewing/print_hook.h"
#include "viewing/printer_dialog.h"
#include "viewing/sequence_dialog.h"
#include "viewing/viewing_context.h"

namespace vorn::shell {
namespace {

catalog::RecordKind RecordKindOf(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::kVolumes:
      return catalog::RecordKind::kVolume;
    case CatalogKind::kArchives:
      return catalog::RecordKind::kArchive;
    case CatalogKind::kFiles:
      break;
  }
  return catalog::RecordKind::kFile;
}

config::ListKind ListKindOf(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::kVolumes:
      return config::ListKind::kVolume;
    case CatalogKind::kArchives:
      return config::ListKind::kArchive;
    case CatalogKind::kFiles:
      break;
  }
  return config::ListKind::kFile;
}

// What the viewing screens reach of the program.
viewing::ViewingContext ViewingContextOf(ProgramContext& context) {
  viewing::ViewingContext viewing(context.display, context.forms, context.catalog.catalog(),
                                  context.settings, context.posted);
  viewing.write_settings = [&context] { WriteSettings(context); };
  viewing.redraw_memory = [&context] { context.RedrawMemory(); };
  viewing.print_list = [&context](viewing::ViewingContext& shown, catalog::RecordKind list,
                                  const config::ColumnLayout& layout,
                                  catalog::CatalogFileblock& fileblock,
                                  viewing::ViewerState& filter) {
    viewing::PrintContext printing{shown.forms, shown.settings, std::nullopt, &context.drives};
    viewing::PrintList(printing, list, layout, fileblock, filter);
  };
  return viewing;
}

bool RunLayoutEditor(ProgramContext& context, CatalogKind kind, config::Device device) {
  return viewing::EditLayout(context.forms, context.settings.Layout(ListKindOf(kind), device),
                             context.settings.defaults, context.PostingHotKeys());
}

// A new catalog name: the old catalog is closed, the configuration file
// written with the new name, and the catalog of that name opened (created
// when it does not exist) with the configuration's sections read again.
void SwitchCatalog(ProgramContext& context) {
  context.catalog.StoreSelectors(context.settings);
  context.catalog.Close();
  WriteSettings(context);
  CatalogOpenResult opened = context.catalog.Open(context.settings, context.config_path);
  if (!opened.ok) {
    if (!opened.message.empty()) context.display.WriteStdoutText(opened.message);
    context.forms.EndProgram(opened.exit_code);
  }
  context.InstallFormColours();
  context.RedrawCounts();
}

}  // namespace

void RunUpdateAdd(ProgramContext& context, bool quick) {
  // A letter VORN_DRIVES does not map is no drive at all: without this word
  // the run would end without a sign, or wait at a diskette prompt that no
  // disk can answer.
  const char letter = static_cast<char>(context.settings.defaults.drive_letter);
  if (!context.drives.IsMapped(letter)) {
    context.forms.MessageBox(std::string("Drive ") + letter +
                             ": is not mapped (VORN_DRIVES, see VORN(1))");
    return;
  }
  cataloging::KitRunScreen screen(context.forms, context.posted,
                                  [&context] { context.RedrawCounts(); });
  cataloging::RunContext run{context.catalog.catalog(), context.settings.defaults,
                             context.drives, context.run_state, screen};
  cataloging::RunCataloging(run, quick);
}

bool RunDefaultsDialog(ProgramContext& context) {
  cataloging::DefaultsDialogHooks hooks;
  hooks.switch_catalog = [&context] { SwitchCatalog(context); };
  hooks.redraw_counts = [&context] { context.RedrawCounts(); };
  return cataloging::RunDefaultsDialog(context.forms, context.posted, context.settings.defaults,
                                       hooks) == cataloging::DefaultsDialogEnd::kOk;
}

void RunFileDirectory(ProgramContext& context) {
  cataloging::RunFileDirectory(context.forms, context.drives,
                               context.Colours(config::ColourRecord::kDialogBoxes),
                               context.settings.dialog_colours, &context.background_char);
}

void RunRebuild(ProgramContext& context) {
  // A failed rebuild leaves the catalog unusable: the program ends with
  // exit code 1 rather than reporting success.
  if (!context.catalog.Rebuild()) context.forms.EndProgram(1);
}

void RunViewer(ProgramContext& context, CatalogKind kind) {
  viewing::ViewingContext viewing = ViewingContextOf(context);
  viewing::RunCatalogViewer(viewing, RecordKindOf(kind),
                            context.settings.Layout(ListKindOf(kind), config::Device::kScreen));
}

void RunPrinterDialog(ProgramContext& context) {
  viewing::RunPrinterDialog(context.forms, context.settings.defaults, context.PostingHotKeys());
}

bool RunScreenLayoutEditor(ProgramContext& context, CatalogKind kind) {
  return RunLayoutEditor(context, kind, config::Device::kScreen);
}

bool RunPrinterLayoutEditor(ProgramContext& context, CatalogKind kind) {
  return RunLayoutEditor(context, kind, config::Device::kPrinter);
}

void RunOrderDialog(ProgramContext& context, CatalogKind kind) {
  viewing::ViewingContext viewing = ViewingContextOf(context);
  // The menu's dispatch writes VORN.INI after every Order command.
  viewing.write_settings = nullptr;
  viewing::RunOrderCommand(viewing, RecordKindOf(kind));
}

void RunDosShell(ProgramContext& context) { DosShell(context); }

}  // namespace vorn::shell
