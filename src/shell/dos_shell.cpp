#include "shell/dos_shell.h"

#include "catalog/engine/isam.h"
#include "kit/display.h"
#include "kit/message_forms.h"
#include "kit/screen.h"
#include "shell/program_context.h"

namespace vorn::shell {
namespace {

// The progress routine of a command: 0 saves the whole screen at its
// current geometry and clears it, 2 pauses, 3 puts the screen back.
class CommandProgress {
 public:
  explicit CommandProgress(kit::Display& display) : display_(display) {}

  void operator()(int action) {
    kit::Screen& screen = display_.screen();
    switch (action) {
      case 0:
        saved_ = screen.Save(1, 1, screen.Cols(), screen.Rows());
        cursor_shown_ = screen.CursorShown();
        screen.Clear(' ', 0x07);
        screen.ShowCursor(false);
        display_.Refresh();
        break;
      case 2:
        if (display_.IsOpen()) display_.backend().SleepMs(kCommandPauseMs);
        break;
      case 3:
        screen.Restore(saved_);
        screen.ShowCursor(cursor_shown_);
        display_.Refresh();
        break;
      default:
        break;
    }
  }

 private:
  kit::Display& display_;
  kit::SavedArea saved_;
  bool cursor_shown_ = false;
};

dos::TerminalHandover HandOver(kit::Display& display) {
  dos::TerminalHandover terminal;
  terminal.suspend = [&display] {
    if (display.IsOpen()) display.backend().Suspend();
  };
  terminal.resume = [&display] {
    if (display.IsOpen()) display.backend().Resume();
  };
  return terminal;
}

// Opens the catalog again as at start-up; a failure ends the program the
// way a failed start-up does.
void ReopenCatalog(ProgramContext& context) {
  CatalogOpenResult opened = context.catalog.Open(context.settings, context.config_path);
  if (!opened.ok) {
    if (!opened.message.empty()) context.display.WriteStdoutText(opened.message);
    context.forms.EndProgram(opened.exit_code);
  }
  context.InstallFormColours();
}

}  // namespace

uint16_t RunDosCommand(ProgramContext& context, const std::string& command) {
  kit::Display& display = context.display;
  CommandProgress progress(display);
  const dos::RunProgress routine = [&progress](int action) { progress(action); };
  const CommandRunner runner =
      context.command_runner ? context.command_runner : CommandRunner(dos::RunCommand);
  const uint16_t result = runner(command, true, routine, HandOver(display));
  // Whatever was typed for the child and not read by it is not for VORN.
  display.FlushInput();
  if (result != 0) context.forms.ErrorBox({"DOS Error", "", "", ""});
  return result;
}

void DosShell(ProgramContext& context) {
  context.catalog.Close();
  engine::ExitEngine();
  RunDosCommand(context, "");
  ReopenCatalog(context);
  context.RedrawCounts();
}

}  // namespace vorn::shell
