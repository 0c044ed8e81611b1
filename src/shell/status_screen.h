// The status screen behind the main menu: banner, the catalog's totals, the
// catalog's capacity and the bottom panel with catalog name, drive and free
// memory; and the About box shown over it.
#pragma once

#include <cstdint>
#include <string>

#include "catalog/statistics_record.h"
#include "kit/colours.h"
#include "kit/screen.h"
#include "shell/catalog_access.h"
#include "kit/message_forms.h"

namespace vorn::shell {

// What the status screen shows besides its fixed texts.
struct StatusFigures {
  catalog::StatisticsRecord volumes;
  catalog::StatisticsRecord archives;
  catalog::StatisticsRecord files;
  std::string catalog_name;  // at most 8 characters are shown
  char drive = 'A';
  int64_t free_memory = 0;  // bytes; saturated to what the field can hold
};

// Draws on a screen in the colour members of the main-screen colour set.
class StatusScreen {
 public:
  StatusScreen(kit::Screen& screen, const kit::ColourSet& colours);

  // Fills the screen with the background shade and writes every fixed text.
  void Draw();
  // Rewrites the statistics table, then name and drive, then the memory field.
  void DrawCounts(const StatusFigures& figures);
  void DrawTable(const StatusFigures& figures);
  void DrawNameAndDrive(const std::string& catalog_name, char drive);
  void DrawMemory(int64_t free_memory);

 private:
  uint8_t Attr(int role) const { return colours_.Attr(role, true); }
  void DrawBanner();
  void DrawTableFrame();
  void DrawBottomPanel();
  kit::Screen& screen_;
  kit::ColourSet colours_;
};

// The widest value the memory field's picture "##,###,###" can show.
constexpr int64_t kMaxMemoryFigure = 99'999'999;

// Shows the About box (framed window over the status screen), waits for a
// key or click and removes it again.
void ShowAboutBox(kit::MessageForms& forms, const kit::ColourSet& main_screen_colours);

}  // namespace vorn::shell
