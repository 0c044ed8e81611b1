#include "shell/commands.h"

#include "kit/message_forms.h"
#include "shell/placeholder_screen.h"
#include "viewing/catalog_viewer.h"
#include "viewing/sequence_dialog.h"
#include "viewing/viewing_context.h"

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
  return viewing;
}

}  // namespace

void RunUpdateAdd(ProgramContext& context, bool quick) {
  RunPlaceholderScreen(context, quick ? "Quick Update/Add" : "Update/Add", false);
}

bool RunDefaultsDialog(ProgramContext& context) {
  return RunPlaceholderScreen(context, "Defaults", true) == kit::cmd::kAccept;
}

void RunFileDirectory(ProgramContext& context) { RunPlaceholderScreen(context, "File Directory", false); }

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
  viewing::ViewingContext viewing = ViewingContextOf(context);
  // The menu's dispatch writes VORN.INI after every Order command.
  viewing.write_settings = nullptr;
  viewing::RunOrderCommand(viewing, RecordKindOf(kind));
}

void RunDosShell(ProgramContext& context) { RunPlaceholderScreen(context, "DOS Shell", false); }

}  // namespace vorn::shell
