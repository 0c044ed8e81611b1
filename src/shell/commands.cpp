#include "shell/commands.h"

#include "shell/message_forms.h"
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

void RunUpdateAdd(ProgramContext&, bool quick) {
  RunPlaceholderScreen(quick ? "Quick Update/Add" : "Update/Add", false);
}

bool RunDefaultsDialog(ProgramContext&) {
  return RunPlaceholderScreen("Defaults", true) == kit::cmd::kAccept;
}

void RunFileDirectory(ProgramContext&) { RunPlaceholderScreen("File Directory", false); }

void RunRebuild(ProgramContext&) {
  // A failed rebuild leaves the catalog unusable: the program ends with
  // exit code 1 rather than reporting success.
  if (!RebuildProgramCatalog()) EndProgram(1);
}

void RunViewer(ProgramContext&, CatalogKind kind) {
  RunPlaceholderScreen(Titled("View", kind), true);
}

void RunPrinterDialog(ProgramContext&) { RunPlaceholderScreen("Printer", true); }

bool RunScreenLayoutEditor(ProgramContext&, CatalogKind kind) {
  RunPlaceholderScreen(Titled("Screen Layout", kind), true);
  return false;
}

bool RunPrinterLayoutEditor(ProgramContext&, CatalogKind kind) {
  RunPlaceholderScreen(Titled("Printer Layout", kind), true);
  return false;
}

void RunOrderDialog(ProgramContext&, CatalogKind kind) {
  RunPlaceholderScreen(Titled("Order", kind), true);
}

void RunDosShell(ProgramContext&) { RunPlaceholderScreen("DOS Shell", false); }

}  // namespace vorn::shell
