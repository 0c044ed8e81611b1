// A headless 80x25 display with the message forms on it in the default
// colours of the configuration, for the tests of the screens built on the
// configuration and the kit (viewing, cataloging, shell); and reading text
// off its screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/colour_defaults.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/message_forms.h"

namespace vorn::config::testing {

inline kit::MessageFormColours DefaultFormColours() {
  kit::MessageFormColours colours;
  colours.main_screen = DefaultColourSet(ColourRecord::kStatusScreen);
  colours.request_window = DefaultColourSet(ColourRecord::kRequestWindows);
  colours.dialog = DefaultColourSet(ColourRecord::kDialogBoxes);
  colours.controls = DefaultDialogColours();
  return colours;
}

class HeadlessForms {
 public:
  HeadlessForms() {
    auto backend = std::make_unique<kit::HeadlessBackend>(80, 25);
    backend_ = backend.get();
    display_ = std::make_unique<kit::Display>(std::move(backend));
    forms_ = std::make_unique<kit::MessageForms>(*display_);
    forms_->SetColours(DefaultFormColours());
  }

  kit::HeadlessBackend& backend() { return *backend_; }
  kit::Display& display() { return *display_; }
  kit::MessageForms& forms() { return *forms_; }

  void Key(kit::KeyCode key) { backend_->PushKey(key); }
  void Char(char ch) { backend_->PushKey(kit::CharKey(static_cast<uint8_t>(ch))); }
  void Type(const std::string& text) { backend_->PushText(text); }

  static bool Shows(const kit::Screen& screen, const std::string& text) {
    for (int row = 1; row <= screen.Rows(); ++row)
      if (screen.RowBytes(row).find(text) != std::string::npos) return true;
    return false;
  }
  // Runs `check` on the screen when the program next waits for a key. (The
  // timeout in front hides the check from peeks for typed-ahead keys.)
  template <typename F>
  void WhenWaiting(F check) {
    backend_->PushTimeout();
    backend_->PushAction([check](kit::HeadlessBackend& backend) { check(backend.LastScreen()); });
  }
  // Expects `text` on the screen when the program next waits for a key.
  void ExpectShown(const std::string& text) {
    WhenWaiting([text](const kit::Screen& screen) { EXPECT_TRUE(Shows(screen, text)) << text; });
  }

 private:
  kit::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<kit::Display> display_;
  std::unique_ptr<kit::MessageForms> forms_;  // made after the display, gone before it
};

}  // namespace vorn::config::testing
