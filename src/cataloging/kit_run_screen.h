// The screens of a cataloging run on the window kit: the diskette prompt and
// the other message forms, the Catalog dialog, the Add/Update window, the
// bottom-row messages and the key-or-mouse check that ends a walk early.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cataloging/add_update_window.h"
#include "cataloging/run_screen.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"

namespace vorn::cataloging {

class KitRunScreen : public RunScreen {
 public:
  // Draws on the display of `forms`, in its colours. The Catalog dialog
  // posts its hot keys to `posted`; `redraw_status` brings the status
  // screen (and whatever else follows the catalog) up to date.
  KitRunScreen(kit::MessageForms& forms, kit::PostedCommand& posted,
               std::function<void()> redraw_status);
  ~KitRunScreen() override;

  int DiskettePrompt(std::string_view text) override;
  int ReadWaitingKey() override;
  void Idle() override;
  CatalogDialogEnd CatalogDialog(CatalogDialogValues& values) override;
  void OpenAddUpdate(std::string_view catalog_name, std::string_view volume_name) override;
  void ShowAddUpdate(const AddUpdateRows& rows) override;
  void CloseAddUpdate() override;
  void BottomMessage(std::string_view text) override;
  int MessageBox(std::string_view text) override;
  void ShowNotice(std::string_view text) override;
  void RemoveNotice() override;
  bool AbortRequested() override;
  void RedrawStatus() override;

 private:
  // Presents the screen unless that was done a moment ago.
  void PresentNowAndThen();
  // Draws the bottom-row text and the Add/Update rows last given, when not
  // drawn yet.
  void DrawPending();
  void DrawBottomRow();

  kit::MessageForms& forms_;
  kit::Display& display_;
  kit::PostedCommand& posted_;
  std::function<void()> redraw_status_;
  std::unique_ptr<AddUpdateWindow> add_update_;
  // The window follows the records a few times a second; the rows of the
  // records between wait here, and are drawn before anything else is shown.
  AddUpdateRows pending_rows_;
  bool rows_pending_ = false;
  int64_t rows_drawn_at_ = -1;
  std::string bottom_text_;
  std::string bottom_row_;
  bool bottom_pending_ = false;
  int64_t presented_at_ = -1;
  // The abort check looks at the terminal now and then; a key it saw stays
  // waiting (it is never read), so once seen the answer stays yes.
  bool abort_seen_ = false;
  bool abort_checked_ = false;
  int64_t abort_checked_at_ = 0;
  int abort_unchecked_ = 0;
};

}  // namespace vorn::cataloging
