#include "shell/commands.h"

#include "cataloging/cataloging_run.h"
#include "cataloging/defaults_dialog.h"
#include "cataloging/file_directory.h"
#include "cataloging/kit_run_screen.h"
#include "kit/message_forms.h"
#include "shell/dos_shell.h"
#include "shell/placeholder_screen.h"
#include "viewing/layout_editor.h"
#include "viewing/printer_dialog.h"

namespace vorn::shell {
namespace {

const char* KindName(CatalogKind kind) {
  switch (kind) {
    case CatalogKind::kVolumes:
      return "Volumes";
    case CatalogKind::kArchives:
      return "Archives";
    case CatalogKind::kFiles:
      return "Files";
  }
  return "";
}

std::string Titled(const char* what, CatalogKind kind) {
  return std::string(what) + " " + KindName(kind);
}

// The catalog files and the configuration's lists come in the same order.
config::ListKind ListOf(CatalogKind kind) { return static_cast<config::ListKind>(kind); }

bool RunLayoutEditor(ProgramContext& context, CatalogKind kind, config::Device device) {
  return viewing::EditLayout(context.forms, context.settings.Layout(ListOf(kind), device),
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
  RunPlaceholderScreen(context, Titled("View", kind), true);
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
  RunPlaceholderScreen(context, Titled("Order", kind), true);
}

void RunDosShell(ProgramContext& context) { DosShell(context); }

}  // namespace vorn::shell
