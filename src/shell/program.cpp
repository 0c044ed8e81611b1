/*
 * Runs VORN from start-up to exit. RunMainBody reads the start-up settings, opens the catalog,
 * draws the status screen, builds the main menu and help line, runs MainLoop and then hands
 * everything to ShutDown. Each failure before the loop releases what was already built and goes
 * through FailStartup, which closes the display and returns the exit code. MainLoop runs the menu
 * once per pass, and ActOnCommand turns each returned command into a dispatched item, a quick
 * update or the end of the program. The context holds the menu and help-line pointers only while
 * the loop runs.
 */
#include "shell/program.h"

#include <string>

#include "base/printable_text.h"
#include "cataloging/defaults_dialog.h"
#include "config/config_file.h"
#include "config/system_defaults.h"
#include "dos/drive_table.h"
#include "kit/display.h"
#include "kit/terminal_run.h"
#include "shell/catalog_access.h"
#include "shell/commands.h"
#include "shell/help_line.h"
#include "shell/main_menu.h"
#include "shell/menu_tree.h"
#include "kit/message_forms.h"
#include "shell/program_context.h"

namespace vorn::shell {
namespace {

// Ends a start-up that failed: the message (if any) goes to standard output
// once the terminal is restored.
int FailStartup(ProgramContext& context, const std::string& message, int exit_code) {
  // The message is kept for standard output, where it appears once Close has given the terminal
  // back.
  if (!message.empty()) context.display.WriteStdoutText(message);
  context.display.Close();
  return exit_code;
}

// Reads [VER] and [DEF]; returns 0, or the exit code after reporting.
// A catalog name the Defaults dialog would refuse (one that leads into
// another folder, say) can only come from a damaged or hand-made VORN.INI:
// the catalog of the default name in the current folder is opened instead,
// and `notice` says so.
void CheckCatalogName(config::SystemDefaults& defaults, std::string& notice) {
  if (cataloging::UsableCatalogName(defaults.catalog_name)) return;
  const std::string fallback = config::DefaultSystemDefaults().catalog_name;
  // PrintableText keeps an odd name readable in the notice. The trailing newline is there because
  // the notice is later written to standard output as it is.
  notice = "VORN.INI names the catalog \"" + base::PrintableText(defaults.catalog_name) +
           "\", which is no plain name: " + fallback + " is used\n";
  defaults.catalog_name = fallback;
}

int ReadStartupSettings(ProgramContext& context, std::string& notice) {
  config::ConfigResult read = config::ReadStartupPart(context.settings, context.config_path);
  // Only a changed version and an I/O error stop start-up, both with code 1; any other status goes
  // on after the catalog name is checked.
  switch (read.status) {
    case config::ConfigStatus::kWrongVersion:
      return FailStartup(context, config::VersionChangedMessage(), 1);
    case config::ConfigStatus::kIoError:
      return FailStartup(context, config::IoErrorMessage(read.dos_error) + "\n", 1);
    default:
      CheckCatalogName(context.settings.defaults, notice);
      return 0;
  }
}

// Drive mappings that name a missing or unusable path do not stop the program;
// each one is reported on the bottom row and again on standard output at exit.
void ReportUnusableDrives(kit::Display& display) {
  for (const std::string& message : dos::ProgramDriveMessages())
    display.WriteStdoutText(message + "\n");
}

void SetViewProtection(ProgramContext& context) {
  ProgramCatalog& catalog = context.catalog;
  // Runs before every menu pass, so counts changed by the last command take effect. The arguments
  // go in the order volumes, archives, files.
  ProtectViewItems(*context.menu, catalog.FirstIndexKeyCount(CatalogKind::kVolumes),
                   catalog.FirstIndexKeyCount(CatalogKind::kArchives),
                   catalog.FirstIndexKeyCount(CatalogKind::kFiles));
}

// One command from the menu; true when the program is to end.
bool ActOnCommand(ProgramContext& context, int command) {
  switch (command) {
    case kit::cmd::kAccept:
      // kAccept means an item was chosen, and its key decides what runs.
      DispatchMenuKey(context, static_cast<int>(context.menu->CurrentKey()));
      return false;
    case kit::cmd::kKitEnded:
    case kit::cmd::kExit:
      return true;
    case kit::cmd::kQuickUpdate:
    case kit::cmd::kQuickUpdateF5:
      // The pull-downs are closed before the update runs. The posted code is cleared after it so
      // the next menu.Run does not return it again.
      context.menu->CloseAll();
      RunUpdateAdd(context, true);
      context.posted.Clear();
      return false;
    default:
      return false;
  }
}

void MainLoop(ProgramContext& context) {
  kit::Menu& menu = *context.menu;
  bool done = false;
  while (!done) {
    SetViewProtection(context);
    context.RedrawMemory();
    // A code still posted makes the menu return it at once instead of waiting for input.
    const int command = menu.Run(context.posted.Code());
    // The current key is read before ActOnCommand dispatches it, so choosing Quit is dispatched
    // first and then ends the loop.
    const bool quit_item = menu.CurrentKey() == static_cast<kit::MenuKey>(menu_key::kQuit);
    done = ActOnCommand(context, command) || quit_item;
  }
}

void ShutDown(ProgramContext& context, std::unique_ptr<kit::Menu> menu,
              std::unique_ptr<HelpLine> help_line, int start_rows) {
  kit::Display& display = context.display;
  // The menu is erased while it still exists. The context pointers are nulled before the objects
  // are destroyed, so nothing reached through the context can touch the freed menu or help line.
  menu->Erase();
  context.menu = nullptr;
  context.help_line = nullptr;
  help_line.reset();
  menu.reset();
  context.catalog.Close();
  // The screen is cleared to the background character in the status-screen text colour before the
  // status screen object is dropped.
  display.screen().Clear(context.background_char,
                         context.Colours(config::ColourRecord::kStatusScreen)
                             .Attr(kit::role::kText, true));
  context.status.reset();
  display.screen().SetCursor(1, 1);
  display.WriteStdoutText("\nThanks for using Vornholt\n");
  // Restores the row count found at start, undoing a screen-lines toggle.
  if (display.screen().Rows() != start_rows) display.SetRows(start_rows);
  display.Close();
}

int RunMainBody(ProgramContext& context) {
  kit::Display& display = context.display;
  // Recorded before anything can change the rows, for ShutDown to restore.
  const int start_rows = display.screen().Rows();
  // Colours are installed from the settings as they stand, so start-up errors can use the forms.
  // They are installed again after the file is read and the catalog opened.
  context.InstallFormColours();
  std::string notice;
  if (int code = ReadStartupSettings(context, notice)) return code;

  CatalogOpenResult opened = context.catalog.Open(context.settings, context.config_path);
  if (!opened.ok) return FailStartup(context, opened.message, opened.exit_code);
  context.InstallFormColours();
  display.WriteStdoutText("Initialization complete\n");
  // No command may be waiting when the first menu pass starts.
  context.posted.Clear();
  context.DrawStatusScreen();
  ReportUnusableDrives(display);
  if (!notice.empty()) display.WriteStdoutText(notice);

  int status = 0;
  std::unique_ptr<kit::Menu> menu =
      BuildMainMenu(display, context.Colours(config::ColourRecord::kMainMenu), &status);
  if (!menu) {
    // The status screen is dropped and the catalog closed here, because ShutDown never runs on
    // this path.
    context.status.reset();
    context.catalog.Close();
    return FailStartup(context, "Error initializing menu: " + std::to_string(status), 1);
  }
  menu->SetHotKeys(kit::HotKeys::End());

  auto help_line =
      std::make_unique<HelpLine>(display, context.Colours(config::ColourRecord::kMainMenu));
  if (help_line->Status() != kit::kit_status::kOk) {
    help_line.reset();
    // The error box is shown while the display is still open. The final message is empty since the
    // box has already reported the failure.
    context.forms.ErrorBox(
        {" Error Initializing Help Line.. ", "Probably insufficient", "memory", "Aborting..."});
    menu.reset();
    context.catalog.Close();
    return FailStartup(context, "", 1);
  }
  HelpLine* help = help_line.get();
  // The hook holds a raw pointer to the help line; help_line keeps ownership and is passed on to
  // ShutDown.
  menu->SetHelpHook([help](kit::MenuKey, const std::string& text) { help->Show(text); });
  menu->commands().EnableMouse(true);
  // The pointers are set only once both objects exist, and commands reach them through the
  // context.
  context.menu = menu.get();
  context.help_line = help;
  help_line->Draw();
  menu->Draw();

  MainLoop(context);
  ShutDown(context, std::move(menu), std::move(help_line), start_rows);
  return 0;
}

}  // namespace

int RunProgram(kit::Display& display, const ProgramOptions& options) {
  // Without a drive table in the options, the table from dos::ProgramDrives is used.
  ProgramContext context(display, options.drives ? *options.drives : dos::ProgramDrives());
  context.config_path = options.config_path;
  context.command_runner = options.command_runner;
  return RunMainBody(context);
}

int RunProgramOnTerminal() {
  // The lambda runs with default options, so the configuration is VORN.INI in the current folder.
  return kit::RunOnTerminal([](kit::Display& display) { return RunProgram(display); });
}

}  // namespace vorn::shell
