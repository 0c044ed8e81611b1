/*
 * Draws the full-screen status display and the about box. Draw fills the screen, then draws the
 * banner on rows 3 to 7, the statistics table around the middle row and the name, drive and memory
 * panel near the bottom, all without figures. DrawCounts, DrawTable, DrawNameAndDrive and
 * DrawMemory write only the figure cells over those frames, so they can be repeated without a full
 * redraw but match only a Draw made for the same row count. Table and panel rows are computed from
 * Rows() at each call.
 */
#include "shell/status_screen.h"

#include <algorithm>
#include <string>

#include "base/program_info.h"
#include "kit/display.h"
#include "kit/picture.h"
#include "kit/window.h"
#include "kit/message_forms.h"

namespace vorn::shell {
namespace {

using kit::role::kField;
using kit::role::kHeader;
using kit::role::kText;

// Fill character for the whole screen, written by Draw before everything else.
constexpr uint8_t kShade = 176;
constexpr int kTableLeft = 5;
constexpr int kHeadsLeft = 29;
constexpr int kCapacityLeft = 15;
// Counts take 10 columns and totals 13. At the columns DrawTable uses, both end at column 42 in
// the first cell (33+10-1 and 30+13-1), leaving one blank before the cell's closing line.
constexpr char kCountPicture[] = "##,###,###";
constexpr char kTotalPicture[] = "#,###,###,###";

// A run of box characters: pieces of (character, repeat count).
struct Piece {
  uint8_t ch;
  int count;
};

// Concatenates each piece's character repeated count times, so {{213,1},{205,78},{184,1}} gives an
// 80-character line.
std::string Line(std::initializer_list<Piece> pieces) {
  std::string out;
  for (const Piece& p : pieces) out.append(p.count, static_cast<char>(p.ch));
  return out;
}

std::string Centred(const std::string& text, int width) {
  // The left padding is half the spare width, rounded down and never negative; resize pads the
  // right side or cuts a text wider than width. Example: "ab" in width 7 gives 2 blanks, "ab" and
  // 3 blanks.
  int left = std::max(0, (width - static_cast<int>(text.size())) / 2);
  std::string out(left, ' ');
  out += text;
  out.resize(width, ' ');
  return out;
}

// One row of the statistics table: the label right-aligned in 22 characters
// and a blank, then three empty cells of 14, each closed by a vertical line.
std::string TableRow(const std::string& label) {
  std::string row(1, '\xB3');
  // The row is 70 characters long: 25 for the label part and 3 cells of 15. Drawn from column 5,
  // it puts vertical lines at columns 5, 29, 44, 59 and 74, which the heads and figures line up
  // with.
  row += std::string(22 - label.size(), ' ') + label + " \xB3";
  for (int i = 0; i < 3; ++i) row += std::string(14, ' ') + '\xB3';
  return row;
}

// Product-family title (banner row 4) and program title (banner row 6, which
// ends before the version written at column 34).
constexpr char kFamilyTitle[] = "V O R N H O L T   D I S K   U T I L I T I E S";
constexpr char kProgramTitle[] = "VORN Disk Catalog Version ";
constexpr std::string_view kVersion = base::kProgramVersion;
constexpr int kVersionColumn = 34;

}  // namespace

StatusScreen::StatusScreen(kit::Screen& screen, const kit::ColourSet& colours)
    : screen_(screen), colours_(colours) {}

void StatusScreen::Draw() {
  // Clearing with the fill first leaves it visible wherever no frame is drawn.
  screen_.Clear(kShade, Attr(kText));
  DrawBanner();
  DrawTableFrame();
  DrawBottomPanel();
}

void StatusScreen::DrawBanner() {
  const int w = 78;
  screen_.WriteText(1, 3, Line({{213, 1}, {205, w}, {184, 1}}), Attr(kText));
  screen_.WriteText(1, 4, "\xB3" + Centred(kFamilyTitle, w) + "\xB3", Attr(kHeader));
  screen_.WriteText(1, 5, Line({{195, 1}, {196, w}, {180, 1}}), Attr(kText));
  // The bar, 6 blanks and the 26-character title fill columns 1 to 33, so the version written at
  // column 34 follows the title directly. The resize to 79 plus the closing line makes the row 80
  // wide.
  std::string title = "\xB3" + std::string(6, ' ') + kProgramTitle;
  title.resize(79, ' ');
  screen_.WriteText(1, 6, title + "\xB3", Attr(kHeader));
  screen_.WriteText(kVersionColumn, 6, kVersion, Attr(kHeader));
  screen_.WriteText(1, 7, Line({{212, 1}, {205, w}, {190, 1}}), Attr(kText));
}

void StatusScreen::DrawTableFrame() {
  // All table rows are offsets from the middle row: on 25 rows mid is 12 and the frame spans rows
  // 9 to 18, while on 50 rows mid is 25.
  const int mid = screen_.Rows() / 2;
  const uint8_t t = Attr(kText);
  screen_.WriteText(kHeadsLeft, mid - 3,
                    Line({{213, 1}, {205, 14}, {209, 1}, {205, 14}, {209, 1}, {205, 14}, {184, 1}}), t);
  // The heads start at column 29, on the table's second vertical line.
  screen_.WriteText(kHeadsLeft, mid - 2,
                    "\xB3   Volumes    \xB3   Archives   \xB3     Files    \xB3", t);
  screen_.WriteText(kTableLeft, mid - 1,
                    Line({{218, 1}, {196, 23}, {197, 1}, {196, 14}, {197, 1}, {196, 14},
                          {197, 1}, {196, 14}, {180, 1}}),
                    t);
  screen_.WriteText(kTableLeft, mid, TableRow("Number"), t);
  screen_.WriteText(kTableLeft, mid + 1, TableRow("Actual Space Used"), t);
  screen_.WriteText(kTableLeft, mid + 2, TableRow("Compressed Space Used"), t);
  screen_.WriteText(kTableLeft, mid + 3, TableRow("Nr DOS Files"), t);
  screen_.WriteText(kTableLeft, mid + 4,
                    Line({{212, 1}, {205, 9}, {209, 1}, {205, 13}, {207, 1}, {205, 14}, {207, 1},
                          {205, 14}, {207, 1}, {205, 4}, {209, 1}, {205, 9}, {190, 1}}),
                    t);
  std::string capacity = "\xB3  Catalog capacity:";
  capacity.resize(49, ' ');
  screen_.WriteText(kCapacityLeft, mid + 5, capacity + "\xB3", t);
  // Written over the blank part of the capacity line, whose label ends at column 34.
  screen_.WriteText(39, mid + 5, "unlimited", t);
  screen_.WriteText(kCapacityLeft, mid + 6, Line({{212, 1}, {205, 48}, {190, 1}}), t);
}

void StatusScreen::DrawBottomPanel() {
  // The panel uses rows counted from the bottom: on 25 rows its frame is on rows 21 to 23, and
  // rows 24 and 25 are left untouched.
  const int h = screen_.Rows();
  const uint8_t t = Attr(kText);
  screen_.WriteText(kTableLeft, h - 4,
                    Line({{213, 1}, {205, 9}, {207, 1}, {205, 13}, {209, 1}, {205, 14}, {209, 1},
                          {205, 19}, {207, 1}, {205, 9}, {184, 1}}),
                    t);
  std::string panel = "\xB3  Name";
  panel.resize(24, ' ');  // columns 5..28
  panel += "\xB3 Drive";
  panel.resize(39, ' ');  // up to column 43
  panel += "\xB3 Memory Available";
  panel.resize(69, ' ');  // up to column 73
  screen_.WriteText(kTableLeft, h - 3, panel + "\xB3", t);
  screen_.WriteText(kTableLeft, h - 2,
                    Line({{212, 1}, {205, 23}, {207, 1}, {205, 14}, {207, 1}, {205, 29}, {190, 1}}),
                    t);
}

void StatusScreen::DrawCounts(const StatusFigures& figures) {
  DrawTable(figures);
  DrawNameAndDrive(figures.catalog_name, figures.drive);
  DrawMemory(figures.free_memory);
}

void StatusScreen::DrawTable(const StatusFigures& f) {
  const int mid = screen_.Rows() / 2;
  const uint8_t a = Attr(kField);
  auto count = [&](int col, int row, int32_t value) {
    screen_.WriteText(col, row, kit::FormatNumber(value, kCountPicture), a);
  };
  auto total = [&](int col, int row, int32_t value) {
    screen_.WriteText(col, row, kit::FormatNumber(value, kTotalPicture), a);
  };
  // Two cells stay empty: files on the mid+1 row and volumes on the mid+3 row.
  count(33, mid, f.volumes.record_count);
  count(48, mid, f.archives.record_count);
  count(63, mid, f.files.record_count);
  total(30, mid + 1, f.volumes.size_total);
  total(45, mid + 1, f.archives.size_total);
  count(33, mid + 2, f.volumes.found_count);
  total(45, mid + 2, f.archives.uncompressed_total);
  total(60, mid + 2, f.files.size_total);
  count(48, mid + 3, f.archives.found_count);
  count(63, mid + 3, f.files.member_count);
}

void StatusScreen::DrawNameAndDrive(const std::string& catalog_name, char drive) {
  const int row = screen_.Rows() - 3;
  // The name is cut to 8 characters and padded to 8, so a shorter new name fully overwrites a
  // longer old one. It starts at column 14, and the drive letter and colon go at column 38.
  std::string name = catalog_name.substr(0, 8);
  name.resize(8, ' ');
  screen_.WriteText(14, row, name, Attr(kField));
  screen_.WriteText(38, row, std::string(1, drive) + ":", Attr(kField));
}

void StatusScreen::DrawMemory(int64_t free_memory) {
  // Negative figures show as 0 and figures above kMaxMemoryFigure as that maximum. The result is
  // written from column 63 to 72, before the panel's closing line at column 74.
  int64_t shown = std::clamp<int64_t>(free_memory, 0, kMaxMemoryFigure);
  screen_.WriteText(63, screen_.Rows() - 3, kit::FormatNumber(shown, kCountPicture), Attr(kField));
}

}  // namespace vorn::shell

namespace vorn::shell {

void ShowAboutBox(kit::MessageForms& forms, const kit::ColourSet& colours) {
  kit::Display& display = forms.display();
  kit::WindowOptions options;
  options.left = 4;
  options.top = 5;
  // On an 80-column screen the box spans columns 4 to 75, and its texts are centred on the box's
  // Width.
  options.right = display.screen().Cols() - 5;
  options.bottom = 18;
  options.colours = colours;
  kit::Window box(display, options);
  box.Draw();
  const int width = box.Width();
  const uint8_t text = colours.Attr(kit::role::kText, true);
  box.WriteText(1, 2, Centred("Thanks for using VORN !", width), text);
  const char* contact[] = {"Vornholt Software", "Disk catalogs for every drive",
                           "Bug reports and ideas are welcome:", "use the project's issue tracker",
                           "and name the version shown on the status screen"};
  const int rows[] = {4, 5, 6, 8, 9};
  for (int i = 0; i < 5; ++i) box.WriteText(1, rows[i], Centred(contact[i], width), text);
  box.WriteText(1, 13, Centred("Press any key to exit", width),
                colours.Attr(kit::role::kHighlight, true));
  // The box is hidden only after forms.MessageBox("") returns.
  forms.MessageBox("");
  box.Hide();
  display.Refresh();
}

}  // namespace vorn::shell
