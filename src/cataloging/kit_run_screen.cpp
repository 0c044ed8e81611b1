#include "cataloging/kit_run_screen.h"

#include <algorithm>
#include <string>

#include "cataloging/catalog_dialog.h"

namespace vorn::cataloging {
namespace {

// How often the terminal is shown what a run writes on the bottom row, and
// asked whether a key or click is waiting: every so many milliseconds, or
// after so many calls when the clock stands still.
constexpr int64_t kPresentIntervalMs = 100;
constexpr int64_t kRowsIntervalMs = 40;
constexpr int64_t kAbortIntervalMs = 10;
constexpr int kAbortCallsBetweenChecks = 64;
constexpr int kIdleMs = 50;

}  // namespace

KitRunScreen::KitRunScreen(kit::MessageForms& forms, kit::PostedCommand& posted,
                           std::function<void()> redraw_status)
    : forms_(forms), display_(forms.display()), posted_(posted),
      redraw_status_(std::move(redraw_status)) {}

KitRunScreen::~KitRunScreen() = default;

int KitRunScreen::DiskettePrompt(std::string_view text) {
  DrawPending();
  return forms_.MessageBox(text);
}

int KitRunScreen::ReadWaitingKey() {
  if (!display_.InputWaiting()) return 0;
  const kit::Event event = display_.NextEvent(0);
  switch (event.kind) {
    case kit::Event::Kind::kKey:
      return event.key;
    case kit::Event::Kind::kEndOfScript:
      return kEscKey;  // no more input will come: the wait has no other way out
    default:
      return 0;
  }
}

void KitRunScreen::Idle() {
  if (display_.IsOpen()) display_.backend().SleepMs(kIdleMs);
}

CatalogDialogEnd KitRunScreen::CatalogDialog(CatalogDialogValues& values) {
  DrawPending();
  return RunCatalogDialog(forms_, posted_, values);
}

void KitRunScreen::OpenAddUpdate(std::string_view catalog_name, std::string_view volume_name) {
  DrawPending();
  add_update_ = std::make_unique<AddUpdateWindow>(display_, forms_.colours().main_screen);
  add_update_->Open(catalog_name, volume_name);
  rows_pending_ = false;
  rows_drawn_at_ = -1;
}

void KitRunScreen::ShowAddUpdate(const AddUpdateRows& rows) {
  if (!add_update_) return;
  pending_rows_ = rows;
  rows_pending_ = true;
  const int64_t now = display_.NowMs();
  if (rows_drawn_at_ >= 0 && now - rows_drawn_at_ < kRowsIntervalMs) return;
  DrawPending();
  rows_drawn_at_ = now;
}

void KitRunScreen::DrawPending() {
  if (bottom_pending_) {
    DrawBottomRow();
    bottom_pending_ = false;
  }
  if (add_update_ && rows_pending_) {
    add_update_->Show(pending_rows_);
    rows_pending_ = false;
  }
}

void KitRunScreen::CloseAddUpdate() {
  DrawPending();
  if (add_update_) add_update_->Close();
  add_update_.reset();
  rows_pending_ = false;
}

// Like the message forms' bottom-row message, but a run shows one for every
// update key it builds: the row is drawn and the terminal follows only now
// and then, and the last text is drawn before anything else shows.
void KitRunScreen::BottomMessage(std::string_view text) {
  bottom_text_.assign(text);
  bottom_pending_ = true;
  PresentNowAndThen();
}

void KitRunScreen::DrawBottomRow() {
  kit::Screen& screen = display_.screen();
  const auto cols = static_cast<size_t>(screen.Cols());
  bottom_row_.assign(bottom_text_, 0, std::min(bottom_text_.size(), cols));
  bottom_row_.resize(cols, ' ');
  const uint8_t attr = forms_.colours().main_screen.Attr(kit::role::kStatusLine, display_.colour());
  screen.WriteText(1, screen.Rows(), bottom_row_, attr);
}

int KitRunScreen::MessageBox(std::string_view text) {
  DrawPending();
  return forms_.MessageBox(text);
}

void KitRunScreen::ShowNotice(std::string_view text) {
  DrawPending();
  forms_.ShowNotice(text);
}

void KitRunScreen::RemoveNotice() {
  DrawPending();
  forms_.RemoveNotice();
}

bool KitRunScreen::AbortRequested() {
  if (abort_seen_) return true;
  const int64_t now = display_.NowMs();
  if (abort_checked_ && now - abort_checked_at_ < kAbortIntervalMs &&
      ++abort_unchecked_ < kAbortCallsBetweenChecks)
    return false;
  abort_checked_ = true;
  abort_checked_at_ = now;
  abort_unchecked_ = 0;
  abort_seen_ = display_.InputWaiting();
  // The key (or click) stops the walk and is used up by it: left waiting,
  // it would dismiss the run's first message box unseen, or act on the main
  // menu afterwards (a Q would quit the program).
  if (abort_seen_) display_.FlushInput();
  return abort_seen_;
}

void KitRunScreen::RedrawStatus() {
  DrawPending();
  if (redraw_status_) redraw_status_();
  display_.Refresh();
}

void KitRunScreen::PresentNowAndThen() {
  const int64_t now = display_.NowMs();
  if (presented_at_ >= 0 && now - presented_at_ < kPresentIntervalMs) return;
  DrawPending();
  display_.Refresh();
  presented_at_ = now;
}

}  // namespace vorn::cataloging
