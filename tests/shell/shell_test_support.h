// Shared set-up for the shell tests: a headless display with the default
// colours, and reading text back off the virtual screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/headless_forms.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/message_forms.h"

namespace vorn::shell::testing {

// A headless display and message forms on it for each test.
class HeadlessDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_ = std::make_unique<config::testing::HeadlessForms>();
    backend_ = &ui_->backend();
    display_ = &ui_->display();
    forms_ = &ui_->forms();
  }
  void TearDown() override { ui_.reset(); }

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
  std::unique_ptr<config::testing::HeadlessForms> ui_;
  kit::Display* display_ = nullptr;
  kit::MessageForms* forms_ = nullptr;
  kit::HeadlessBackend* backend_ = nullptr;
};

}  // namespace vorn::shell::testing
