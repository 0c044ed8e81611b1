#include "shell/commands.h"

#include "cataloging/file_directory.h"
#include "dos/drive_table.h"
#include "kit/message_forms.h"
#include "shell/dos_shell.h"
#include "shell/placeholder_screen.h"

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

}  // namespace

void RunUpdateAdd(ProgramContext& context, bool quick) {
  RunPlaceholderScreen(context, quick ? "Quick Update/Add" : "Update/Add", false);
}

bool RunDefaultsDialog(ProgramContext& context) {
  return RunPlaceholderScreen(context, "Defaults", true) == kit::cmd::kAccept;
}

void RunFileDirectory(ProgramContext& context) {
  cataloging::RunFileDirectory(context.forms, dos::ProgramDrives(),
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

void RunPrinterDialog(ProgramContext& context) { RunPlaceholderScreen(context, "Printer", true); }

bool RunScreenLayoutEditor(ProgramContext& context, CatalogKind kind) {
  RunPlaceholderScreen(context, Titled("Screen Layout", kind), true);
  return false;
}

bool RunPrinterLayoutEditor(ProgramContext& context, CatalogKind kind) {
  RunPlaceholderScreen(context, Titled("Printer Layout", kind), true);
  return false;
}

void RunOrderDialog(ProgramContext& context, CatalogKind kind) {
  RunPlaceholderScreen(context, Titled("Order", kind), true);
}

void RunDosShell(ProgramContext& context) { DosShell(context); }

}  // namespace vorn::shell
