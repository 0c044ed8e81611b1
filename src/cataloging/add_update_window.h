// The Add/Update window a cataloging run shows while it walks the volume:
// the catalog's and the volume's names, the directory, archive and file of
// the last record written, and the catalog-wide counts of archives, archive
// members and files. Built on the kit's progress window, so that a fast walk
// brings the window to the terminal only every so often.
#pragma once

#include <string_view>

#include "cataloging/run_screen.h"
#include "kit/colours.h"
#include "kit/display.h"
#include "kit/progress_window.h"

namespace vorn::cataloging {

class AddUpdateWindow {
 public:
  // `main_screen` is the main screen's colour set the window is drawn in.
  AddUpdateWindow(kit::Display& display, const kit::ColourSet& main_screen);

  // Draws the window with its labels and the two names (each padded to 12).
  void Open(std::string_view catalog_name, std::string_view volume_name);
  // Writes the rows that changed since the last call; the terminal follows
  // at most every interval.
  void Show(const AddUpdateRows& rows);
  // Takes the window off the screen.
  void Close();

 private:
  kit::ProgressWindow window_;
  // The rows as last written (a run writes every record, and mostly only
  // the file name and one count change).
  AddUpdateRows shown_;
  bool any_shown_ = false;
};

}  // namespace vorn::cataloging
