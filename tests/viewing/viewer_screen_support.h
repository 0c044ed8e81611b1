// The viewing screens on a headless display over a small catalog made with
// the catalog layer: keys are scripted in, the screen is read back as text
// (UTF-8 of its code-page-437 cells), and snapshots taken while a screen
// runs are kept for the checks after it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "catalog/engine/isam.h"
#include "config/headless_forms.h"
#include "config/list_kind.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"
#include "viewing/catalog_viewer.h"
#include "viewing/viewing_context.h"
#include "viewing_test_support.h"

namespace vorn::viewing::testing {

inline config::ListKind ListKindOf(catalog::RecordKind kind) {
  switch (kind) {
    case catalog::RecordKind::kVolume: return config::ListKind::kVolume;
    case catalog::RecordKind::kArchive: return config::ListKind::kArchive;
    case catalog::RecordKind::kFile: break;
  }
  return config::ListKind::kFile;
}

class ViewerScreenTest : public ListCatalog {
 protected:
  void SetUp() override {
    ListCatalog::SetUp();
    ui_ = std::make_unique<config::testing::HeadlessForms>();
    backend_ = &ui_->backend();
    display_ = &ui_->display();
    forms_ = &ui_->forms();
    forms_->SetEngineErrorSource([] { return engine::IsamError; });
    context_ = std::make_unique<ViewingContext>(*display_, *forms_, catalog, config, posted);
    context_->write_settings = [this] { ++settings_written; };
    context_->redraw_memory = [this] { ++memory_redrawn; };
  }
  void TearDown() override {
    context_.reset();
    ui_.reset();
    ListCatalog::TearDown();
  }

  ViewingContext& context() { return *context_; }
  kit::Screen& screen() { return display_->screen(); }
  kit::HeadlessBackend& backend() { return *backend_; }

  void Key(kit::KeyCode key) { backend_->PushKey(key); }
  void Keys(std::initializer_list<kit::KeyCode> keys) { backend_->PushKeys(keys); }
  void Type(const std::string& text) { backend_->PushText(text); }
  // Reads off what is left of the script.
  void Drain() {
    while (backend_->PendingEntries() > 0) display_->NextEvent(0);
  }
  // Keeps the screen when the script reaches this point.
  void Snap() {
    backend_->PushAction([this](kit::HeadlessBackend&) { snapshots.push_back(Shot()); });
  }

  // The screen's rows as code-page-437 bytes (row 1 at index 0).
  struct Snapshot {
    std::vector<std::string> rows;
    std::vector<std::vector<uint8_t>> attrs;
    uint8_t Attr(int col, int row) const {
      return attrs[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)];
    }
    // Row `row` (1-based) from column `col`, `count` cells, as UTF-8.
    std::string Text(int row, int col = 1, int count = 80) const {
      return base::Cp437ToUtf8(rows[static_cast<size_t>(row - 1)].substr(
          static_cast<size_t>(col - 1), static_cast<size_t>(count)));
    }
    // The whole screen, one line a row, trailing blanks dropped.
    std::string Dump(int first = 1, int last = 25) const {
      std::string out;
      for (int row = first; row <= last; ++row) {
        std::string line = Text(row);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
      }
      return out;
    }
  };
  // Row `row` (1-based) of the screen as it is now, as UTF-8.
  std::string Row(int row) { return base::Cp437ToUtf8(screen().RowBytes(row, 1, screen().Cols())); }
  Snapshot Shot() {
    Snapshot shot;
    for (int row = 1; row <= screen().Rows(); ++row) {
      shot.rows.push_back(screen().RowBytes(row, 1, screen().Cols()));
      shot.attrs.emplace_back();
      for (int col = 1; col <= screen().Cols(); ++col) shot.attrs.back().push_back(screen().AttrAt(col, row));
    }
    return shot;
  }

  // Opens the viewer on a list with its screen layout from the settings.
  void View(catalog::RecordKind kind) {
    RunCatalogViewer(*context_, kind, config.Layout(ListKindOf(kind), config::Device::kScreen));
  }

  std::vector<Snapshot> snapshots;
  kit::PostedCommand posted;
  int settings_written = 0;
  int memory_redrawn = 0;

 private:
  std::unique_ptr<config::testing::HeadlessForms> ui_;
  kit::Display* display_ = nullptr;
  kit::MessageForms* forms_ = nullptr;
  std::unique_ptr<ViewingContext> context_;
  kit::HeadlessBackend* backend_ = nullptr;
};

}  // namespace vorn::viewing::testing
