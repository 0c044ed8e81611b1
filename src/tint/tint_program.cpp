/*
 * Runs the colour configurator. TintMain answers --help or --version itself; otherwise
 * RunTintOnTerminal hands a display to RunTint. RunTint loads the configuration file, draws the
 * fixed screen and drives a TintSession, whose Start, Loop and Finish must be called in that
 * order, because the menu exists only between Start and Finish. Loop passes the picker the byte of
 * the chosen entry in the session's Configuration, and that Configuration is the one SaveConfig
 * writes afterwards. Every failure goes through Fail, which gives exit code 1.
 */
#include "tint/tint_program.h"

#include <memory>
#include <optional>
#include <string_view>

#include "base/program_info.h"
#include "config/configuration.h"
#include "kit/menu.h"
#include "kit/terminal_run.h"
#include "tint/colour_menu.h"
#include "tint/colour_picker.h"
#include "tint/palettes.h"
#include "tint/tint_file.h"
#include "tint/tint_screen.h"

namespace vorn::tint {
namespace {

constexpr const char* kUsageText =
    "Usage: VORNTINT [--help | --version]\n"
    "Edits the colours VORN shows its screens in. Run it in the folder that\n"
    "holds VORN.INI (VORN writes the file with System, Save Options); the\n"
    "colours chosen are written back into VORN.INI on Quit. See VORNTINT(1).\n";

// Queues the message for standard output, then closes the display, which is when queued texts are
// written; the 1 is the program's failure exit code.
int Fail(kit::Display& display, const std::string& message) {
  display.WriteStdoutText(message);
  display.Close();
  return 1;
}

// The screen while the menu runs: the menu, the help line and the palettes
// over the fixed screen, and the entry of the highlighted item.
class TintSession {
 public:
  // The palettes start from the colours of the configuration's main-menu record. The help line
  // window is created here, but its status is only checked in Start.
  TintSession(kit::Display& display, config::Configuration& colours)
      : display_(display), colours_(colours), help_line_(display),
        palettes_(display, colours.Colours(config::ColourRecord::kMainMenu)) {}

  // The kit's status of the menu or help line when one cannot be made;
  // `what` names it.
  int Start(std::string* what) {
    // BuildColourMenu fills status only for the caller's benefit when it returns no menu.
    int status = 0;
    menu_ = BuildColourMenu(display_, ProgramColours(), &status);
    if (!menu_) {
      *what = "menu";
      return status;
    }
    if (help_line_.Status() != kit::kit_status::kOk) {
      *what = "help line";
      return help_line_.Status();
    }
    // The hook runs when the highlighted item changes, so the help text, marks and sample follow
    // the cursor. It captures this, and the menu is owned and reset by the session.
    menu_->SetHelpHook([this](kit::MenuKey key, const std::string& help) {
      help_line_.Show(help);
      ShowEntry(static_cast<int>(key));
    });
    menu_->commands().EnableMouse(true);
    help_line_.Draw();
    palettes_.Draw();
    menu_->Draw();
    return kit::kit_status::kOk;
  }

  // Runs the menu and the picker until Quit.
  void Loop() {
    for (;;) {
      const int command = menu_->Run();
      const int key = static_cast<int>(menu_->CurrentKey());
      // Loop never saves; RunTint writes the file after Finish.
      if (command == kit::cmd::kKitEnded || key == tint_key::kQuit) return;
      // An item that is not a colour entry just returns to the menu. After the picker, the entry
      // is shown again so the marks and sample reflect the new byte.
      if (std::optional<ColourEntry> entry = EntryOfKey(key)) {
        PickColour(display_, palettes_, EntryByte(colours_, *entry));
        ShowEntry(key);
      }
    }
  }

  void Finish() {
    menu_->Erase();
    help_line_.Hide();
    menu_.reset();
  }

 private:
  // The highlighted item changed: its entry's colours are marked and shown
  // in the sample; an item that is no colour entry shows neither.
  void ShowEntry(int key) {
    // Both marks are cleared first, so an item that is not a colour entry leaves no old mark
    // behind.
    palettes_.Mark(Palette::kForeground, -1);
    palettes_.Mark(Palette::kBackground, -1);
    const std::optional<ColourEntry> entry = EntryOfKey(key);
    if (!entry) {
      palettes_.HideSample();
      return;
    }
    // The low nibble is the foreground (0 to 15) and bits 4 to 6 are the background (0 to 7); bit
    // 7 is not marked. For example, 0x1E marks foreground 14 and background 1.
    const uint8_t byte = EntryByte(colours_, *entry);
    palettes_.Mark(Palette::kForeground, byte & 0x0F);
    palettes_.Mark(Palette::kBackground, (byte >> 4) & 0x07);
    palettes_.ShowSample(byte);
  }

  kit::Display& display_;
  config::Configuration& colours_;
  TintHelpLine help_line_;
  Palettes palettes_;
  std::unique_ptr<kit::Menu> menu_;
};

}  // namespace

int RunTint(kit::Display& display, const TintOptions& options) {
  kit::Screen& screen = display.screen();
  screen.Clear(kBackgroundChar, 0x07);
  display.Refresh();

  LoadedConfig loaded = LoadConfig(options.config_path);
  // A missing file gets its own message; any other status that is not OK gets the refused message
  // with the DOS error code.
  if (loaded.status == LoadStatus::kMissing) return Fail(display, MissingFileMessage());
  if (loaded.status != LoadStatus::kOk) {
    return Fail(display, RefusedFileMessage(loaded.status, loaded.dos_error));
  }
  // A working copy; loaded stays as read and is passed to SaveConfig beside it.
  config::Configuration colours = loaded.colours;

  DrawFixedScreen(screen);
  {
    TintSession session(display, colours);
    std::string what;
    // Any nonzero status is a failure, so kit_status::kOk must be 0. For example, a menu status of
    // 3 gives "Error initializing menu: 3".
    if (int status = session.Start(&what)) {
      return Fail(display, "Error initializing " + what + ": " + std::to_string(status) + "\n");
    }
    session.Loop();
    session.Finish();
  }
  if (int error = SaveConfig(options.config_path, loaded, colours)) {
    return Fail(display, WriteFailedMessage(error));
  }
  screen.Clear(' ', 0x07);
  display.Refresh();
  display.Close();
  return 0;
}

int RunTintOnTerminal() {
  return kit::RunOnTerminal([](kit::Display& display) { return RunTint(display); });
}

int TintMain(int argc, char** argv) {
  const int answered = base::AnswerHelpOrVersion(argc, argv, "VORNTINT", kUsageText);
  if (answered >= 0) return answered;
  return RunTintOnTerminal();
}

}  // namespace vorn::tint
