// Shared set-up for the window-kit component tests: a headless display, a
// colour set whose roles all have different attributes, and screen readers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/cp437.h"
#include "kit/colours.h"
#include "kit/display.h"
#include "kit/headless_backend.h"

namespace vorn::kit::testing {

// Colour member of role r is 0x10 + r, monochrome member 0x80 + r, so a
// test can tell every role apart on either kind of display.
inline ColourSet DistinctColours() {
  ColourSet set;
  for (int r = 0; r + 1 < static_cast<int>(set.bytes.size()); r += 2) {
    set.bytes[static_cast<size_t>(r)] = static_cast<uint8_t>(0x10 + r);
    set.bytes[static_cast<size_t>(r + 1)] = static_cast<uint8_t>(0x80 + r);
  }
  return set;
}

inline DialogColourSet DistinctControlColours() {
  DialogColourSet set;
  for (int r = 0; r + 1 < static_cast<int>(set.bytes.size()); r += 2) {
    set.bytes[static_cast<size_t>(r)] = static_cast<uint8_t>(0xA0 + r);
    set.bytes[static_cast<size_t>(r + 1)] = static_cast<uint8_t>(0xC0 + r);
  }
  return set;
}

// A headless display for each test; components are given display().
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { Install(true); }

  // A fresh display (the old one is closed); components built on the old
  // one must be gone by then.
  void Install(bool colour, int rows = 25) {
    display_.reset();
    auto backend = std::make_unique<HeadlessBackend>(80, rows, colour);
    backend_ = backend.get();
    display_ = std::make_unique<Display>(std::move(backend), 80, rows);
  }

  Display& display() { return *display_; }
  Screen& screen() { return display_->screen(); }
  HeadlessBackend& backend() { return *backend_; }
  // Text of a run of cells as UTF-8.
  std::string Text(int col, int row, int count) {
    return base::Cp437ToUtf8(screen().RowBytes(row, col, count));
  }
  std::string Bytes(int col, int row, int count) { return screen().RowBytes(row, col, count); }
  uint8_t AttrAt(int col, int row) { return screen().AttrAt(col, row); }
  uint8_t CharAt(int col, int row) { return screen().At(col, row).ch; }

 private:
  std::unique_ptr<Display> display_;
  HeadlessBackend* backend_ = nullptr;
};

}  // namespace vorn::kit::testing
