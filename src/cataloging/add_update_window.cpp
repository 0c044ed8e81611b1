/*
 * Drives the Add/Update progress window. Open resets the cache and draws the fixed labels and the
 * two names, Show writes only the rows that differ from the last ones written, and Close hides the
 * window. Open has to come before Show, because setting any_shown_ to false is what makes the next
 * Show write every row. shown_ holds the rows last written and is what each Show compares against.
 */
#include "cataloging/add_update_window.h"

#include <string>

namespace vorn::cataloging {
namespace {

constexpr const char* kCountPicture = "##,###";

kit::ProgressWindowOptions WindowOptions(const kit::ColourSet& main_screen) {
  kit::ProgressWindowOptions options;
  options.left = 10;
  options.top = 10;
  options.right = 70;
  options.bottom = 18;
  options.title = "[ Add/Update ]";
  options.colours = main_screen;
  options.label_col = 2;
  options.value_col = 16;
  options.value_role = kit::role::kField;
  return options;
}

// Cuts or space-fills the text to exactly width characters, so "ABC" at width 12 becomes ABC
// followed by nine spaces.
std::string Padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

AddUpdateWindow::AddUpdateWindow(kit::Display& display, const kit::ColourSet& main_screen)
    : window_(display, WindowOptions(main_screen)) {}

void AddUpdateWindow::Open(std::string_view catalog_name, std::string_view volume_name) {
  any_shown_ = false;
  window_.Show();
  window_.SetLabel(1, " Catalog Name: " + Padded(catalog_name, 12));
  window_.SetLabel(2, "  Volume name: " + Padded(volume_name, 12));
  window_.SetLabel(3, " subDirectory: ");
  window_.SetLabel(4, " Archive name: ");
  window_.SetLabel(5, "    File name: ");
  // Row 6 gets no label and separates the name rows from the count rows.
  window_.SetLabel(7, "     Archives: ");
  window_.SetLabel(8, "Archive Files: ");
  window_.SetLabel(9, "    DOS Files: ");
  window_.Flush();
}

void AddUpdateWindow::Show(const AddUpdateRows& rows) {
  // The first Show after Open writes all six rows, whatever shown_ still holds from an earlier
  // run.
  const bool all = !any_shown_;
  if (all || rows.directory != shown_.directory) window_.SetValue(3, rows.directory, 20);
  if (all || rows.archive_name != shown_.archive_name) window_.SetValue(4, rows.archive_name, 12);
  if (all || rows.file_name != shown_.file_name) window_.SetValue(5, rows.file_name, 12);
  if (all || rows.archives != shown_.archives) window_.SetNumber(7, rows.archives, kCountPicture);
  if (all || rows.archive_files != shown_.archive_files)
    window_.SetNumber(8, rows.archive_files, kCountPicture);
  if (all || rows.dos_files != shown_.dos_files) window_.SetNumber(9, rows.dos_files, kCountPicture);
  // Stored after the writes, so the next call compares against what the window now holds.
  shown_ = rows;
  any_shown_ = true;
  window_.Update();
}

void AddUpdateWindow::Close() { window_.Hide(); }

}  // namespace vorn::cataloging
