// Shared set-up for the shell tests: a headless display with the default
// colours, and reading text back off the virtual screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/colour_defaults.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/message_forms.h"

namespace vorn::shell::testing {

inline kit::MessageFormColours DefaultFormColours() {
  kit::MessageFormColours colours;
  colours.main_screen = config::DefaultColourSet(config::ColourRecord::kStatusScreen);
  colours.request_window = config::DefaultColourSet(config::ColourRecord::kRequestWindows);
  colours.dialog = config::DefaultColourSet(config::ColourRecord::kDialogBoxes);
  colours.controls = config::DefaultDialogColours();
  return colours;
}

// A headless display and message forms on it for each test.
class HeadlessDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<kit::HeadlessBackend>(80, 25);
    backend_ = backend.get();
    display_ = std::make_unique<kit::Display>(std::move(backend));
    forms_ = std::make_unique<kit::MessageForms>(*display_);
    forms_->SetColours(DefaultFormColours());
  }
  void TearDown() override {
    forms_.reset();
    display_.reset();
  }

  kit::Display& display() { return *display_; }
  kit::MessageForms& forms() { return *forms_; }
  kit::HeadlessBackend& backend() { return *backend_; }
  kit::Screen& screen() { return display_->screen(); }
  std::string Text(int col, int row, int count) {
    return screen().RowBytes(row, col, count);
  }
  void Key(kit::KeyCode key) { backend_->PushKey(key); }
  void Char(char ch) { backend_->PushKey(kit::CharKey(static_cast<uint8_t>(ch))); }
  // Runs `check` on the screen when the script reaches this point.
  template <typename F>
  void Then(F check) {
    kit::Screen* shown = &screen();
    backend_->PushAction([check, shown](kit::HeadlessBackend&) { check(*shown); });
  }

 private:
  std::unique_ptr<kit::Display> display_;
  std::unique_ptr<kit::MessageForms> forms_;
  kit::HeadlessBackend* backend_ = nullptr;
};

}  // namespace vorn::shell::testing
