// The operations the main menu runs, one function per command: each hands
// the screen of its subsystem what it needs of the program context.
#pragma once

#include "shell/catalog_access.h"
#include "shell/program_context.h"

namespace vorn::shell {

// Update/Add (key 2 in normal mode; Alt-A and F5 in quick mode).
void RunUpdateAdd(ProgramContext& context, bool quick);
// The Defaults dialog (key 3). Returns true when it was accepted.
bool RunDefaultsDialog(ProgramContext& context);
// The file directory display (key 4).
void RunFileDirectory(ProgramContext& context);
// Rebuild of the volume, archive and file catalog files (key 5).
void RunRebuild(ProgramContext& context);
// The catalog viewer on one catalog file (keys 8, 9, 10).
void RunViewer(ProgramContext& context, CatalogKind kind);
// The printer selection dialog (key 11).
void RunPrinterDialog(ProgramContext& context);
// The screen and printer layout editors (keys 14-16, 18-20); true when the
// layout was changed.
bool RunScreenLayoutEditor(ProgramContext& context, CatalogKind kind);
bool RunPrinterLayoutEditor(ProgramContext& context, CatalogKind kind);
// The order dialog on one catalog file's sequence letters (keys 22-24).
void RunOrderDialog(ProgramContext& context, CatalogKind kind);
// The DOS shell (key 26).
void RunDosShell(ProgramContext& context);

}  // namespace vorn::shell
