/*
 * Runs a modal component that moves two cursors, one per palette, over a Palettes display and
 * yields a combined attribute byte. PickColour seeds the cursors from the byte and runs the kit's
 * modal loop until accept, cancel or kit end. It writes the byte back only on accept. StepColour
 * does the wrapping arithmetic for each move.
 */
#include "tint/colour_picker.h"

#include "kit/command_processor.h"
#include "kit/keys.h"
#include "kit/modal_loop.h"

namespace vorn::tint {
namespace {

class Picker : public kit::ModalComponent {
 public:
  Picker(Palettes& palettes, uint8_t byte) : palettes_(palettes) {
    // For example, byte 0x9E gives foreground 14 and background 1; bit 7 is dropped.
    cursor_[0] = byte & 0x0F;
    cursor_[1] = (byte >> 4) & 0x07;
    commands_.AddKey(kit::keys::kUp, kit::cmd::kUp);
    commands_.AddKey(kit::keys::kDown, kit::cmd::kDown);
    commands_.AddKey(kit::keys::kLeft, kit::cmd::kLeft);
    commands_.AddKey(kit::keys::kRight, kit::cmd::kRight);
    commands_.AddKey(kit::keys::kTab, kit::cmd::kNextField);
    commands_.AddKey(kit::keys::kShiftTab, kit::cmd::kPrevField);
    commands_.AddKey(kit::keys::kEnter, kit::cmd::kAccept);
    commands_.AddKey(kit::keys::kEsc, kit::cmd::kCancel);
    commands_.EnableMouse(true);
    commands_.MapMouseButton(1, kit::cmd::kAccept);
    commands_.MapMouseButton(2, kit::cmd::kCancel);
    // Labels and both markers are drawn before the loop starts, so the user sees the starting
    // colours at once.
    Show();
  }

  const kit::CommandProcessor& Commands() const override { return commands_; }

  int Handle(const kit::Event&, int command) override {
    switch (command) {
      case kit::cmd::kUp: Move(0, -1); break;
      case kit::cmd::kDown: Move(0, 1); break;
      case kit::cmd::kLeft: Move(-1, 0); break;
      case kit::cmd::kRight: Move(1, 0); break;
      case kit::cmd::kNextField:
      case kit::cmd::kPrevField:
        // With only two palettes, Tab and Shift-Tab both toggle between them.
        active_ = active_ == Palette::kForeground ? Palette::kBackground : Palette::kForeground;
        Show();
        break;
      case kit::cmd::kAccept:
      case kit::cmd::kCancel:
      // Returning one of these commands ends RunModal. Every other command returns kNone and the
      // loop goes on.
      case kit::cmd::kKitEnded:
        return command;
      default: break;
    }
    return kit::cmd::kNone;
  }

  // For example, cursors {14, 1} give 1 * 16 + 14 = 30. The background cursor never exceeds 7, so
  // bit 7 stays clear.
  uint8_t Chosen() const { return static_cast<uint8_t>(cursor_[1] * 16 + cursor_[0]); }

 private:
  void Move(int dx, int dy) {
    int& cursor = cursor_[static_cast<int>(active_)];
    cursor = StepColour(cursor, dx, dy, Palettes::Rows(active_));
    Show();
  }
  void Show() {
    palettes_.ShowActive(active_);
    palettes_.Mark(Palette::kForeground, cursor_[0]);
    palettes_.Mark(Palette::kBackground, cursor_[1]);
  }

  Palettes& palettes_;
  kit::CommandProcessor commands_;
  Palette active_ = Palette::kForeground;
  int cursor_[2] = {0, 0};
};

}  // namespace

int StepColour(int colour, int dx, int dy, int rows) {
  // For example, with 2 rows, colour 1 (row 0, cell 1) and dy -1: -1 % 2 is -1, and adding rows
  // and taking the modulus again gives row 1, so the result is colour 5. The cell wraps the same
  // way within its row of four.
  const int row = ((colour / 4 + dy) % rows + rows) % rows;
  const int cell = ((colour % 4 + dx) % 4 + 4) % 4;
  return row * 4 + cell;
}

bool PickColour(kit::Display& display, Palettes& palettes, uint8_t& byte) {
  Picker picker(palettes, byte);
  const bool accepted = kit::RunModal(display, picker) == kit::cmd::kAccept;
  if (accepted) byte = picker.Chosen();
  // Both labels go idle whatever the outcome, but the markers stay where the cursors left them.
  palettes.ShowActive(Palette::kForeground, false);
  return accepted;
}

}  // namespace vorn::tint
