// The column layout editor: its title and rows, the changed flag and what
// each button does with it, the printer layout's page length, the fields'
// limits, and an edited layout read back from VORN.INI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog_test_support.h"
#include "config/config_file.h"
#include "config/configuration.h"
#include "config/headless_forms.h"
#include "kit/keys.h"
#include "viewing/layout_editor.h"

namespace vorn::viewing {
namespace {

using config::ColumnLayout;
using config::Device;
using config::ListKind;
using kit::KeyCode;
using namespace kit::keys;

class LayoutEditorTest : public ::testing::Test {
 protected:
  // Runs the editor with the keys; the result of EditLayout.
  bool Edit(ColumnLayout& layout, std::vector<KeyCode> keys) {
    for (KeyCode key : keys) ui.Key(key);
    const bool answer = EditLayout(ui.forms(), layout, defaults, kit::HotKeys::Post(posted));
    EXPECT_EQ(ui.backend().PendingEntries(), 0u) << "the editor ended before its keys did";
    return answer;
  }

  config::testing::HeadlessForms ui;
  config::SystemDefaults defaults = config::DefaultSystemDefaults();
  kit::PostedCommand posted;
};

KeyCode Ch(char c) { return kit::CharKey(static_cast<uint8_t>(c)); }
const KeyCode kAltS = kit::AltLetter('S');
const KeyCode kAltO = kit::AltLetter('O');
const KeyCode kAltC = kit::AltLetter('C');
const KeyCode kAltP = kit::AltLetter('P');

// The screen layout of files: no printer controls, the caption and one row
// per column in stored order, each field at its column.
TEST_F(LayoutEditorTest, ScreenLayoutShowsTitleCaptionAndRows) {
  ColumnLayout layout = config::DefaultColumnLayout(ListKind::kFile, Device::kScreen);
  ui.WhenWaiting([](const kit::Screen& screen) {
    // Interior (c, r) is screen (c + 5, r + 3).
    EXPECT_NE(screen.RowBytes(3).find("[ Screen File Layout ]"), std::string::npos);
    EXPECT_EQ(screen.RowBytes(4, 6, 61), std::string(61, ' '));
    EXPECT_EQ(screen.RowBytes(8, 7, kLayoutCaption.size()), kLayoutCaption);
    // Name, heading at 12, mask at 25, position at 42, width at 50.
    EXPECT_EQ(screen.RowBytes(9, 7, 51), "Name      Name         " + std::string(17, ' ') +
                                             "26      13 ");
    EXPECT_EQ(screen.RowBytes(10, 7, 51), "Size          Size     ###,###,###      40      11 ");
    EXPECT_EQ(screen.RowBytes(13, 7, 9), "Directory");
    EXPECT_EQ(screen.RowBytes(19, 7, 7), "NrFiles");
    EXPECT_NE(screen.RowBytes(21).find("Save"), std::string::npos);
  });
  EXPECT_FALSE(Edit(layout, {kEsc}));
  EXPECT_EQ(layout, config::DefaultColumnLayout(ListKind::kFile, Device::kScreen));
}

// The changed flag and the buttons. The first field is the Name column's
// heading; typing sets the flag, and it stays set even when the text is
// typed back as it was; moving about alone does not set it.
TEST_F(LayoutEditorTest, ChangedFlagAndButtons) {
  const ColumnLayout original = config::DefaultColumnLayout(ListKind::kFile, Device::kScreen);
  ColumnLayout edited = original;
  edited.column[config::kNameColumn].heading = "NameX";
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    bool answer;
    const ColumnLayout& after;
  } cases[] = {
      {"Save after typing", {Ch('X'), kAltS}, true, edited},
      {"Ok after typing", {Ch('X'), kAltO}, false, edited},
      {"Enter after typing", {Ch('X'), kEnter}, false, edited},
      {"Cancel after typing", {Ch('X'), kAltC}, false, original},
      {"Esc after typing", {Ch('X'), kEsc}, false, original},
      {"Alt-X after typing", {Ch('X'), kAltX}, false, original},
      {"Save after only moving", {kTab, kTab, kShiftTab, kDown, kAltS}, false, original},
      {"Save after typing it back", {Ch('X'), kBackspace, kAltS}, true, original},
  };
  for (const Case& c : cases) {
    ColumnLayout layout = original;
    EXPECT_EQ(Edit(layout, c.keys), c.answer) << c.name;
    EXPECT_EQ(layout, c.after) << c.name;
  }
  EXPECT_EQ(posted.Code(), kit::cmd::kExit);
  EXPECT_EQ(defaults, config::DefaultSystemDefaults()) << "a screen layout has no page length";
}

// A printer layout: its line count becomes the page length on Ok (also
// without a change) and on Save; the compressed flag is its character.
TEST_F(LayoutEditorTest, PrinterLayoutGivesThePageLength) {
  ColumnLayout layout = config::DefaultColumnLayout(ListKind::kFile, Device::kPrinter);
  ui.WhenWaiting([](const kit::Screen& screen) {
    EXPECT_NE(screen.RowBytes(3).find("[ Printer File Layout ]"), std::string::npos);
    EXPECT_EQ(screen.RowBytes(4, 8, 15), "Nr Lines:   54 ");
    EXPECT_EQ(screen.RowBytes(5, 8, 38), "Columns:    78    Print Compressed:  N");
  });
  EXPECT_FALSE(Edit(layout, {kAltO}));
  EXPECT_EQ(defaults.lines_per_page, 54);
  EXPECT_EQ(layout, config::DefaultColumnLayout(ListKind::kFile, Device::kPrinter));

  // Nr Lines is the first field: 60 instead of 54; then Print Compressed.
  EXPECT_FALSE(Edit(layout, {kBackspace, kBackspace, Ch('6'), Ch('0'), kAltP, kBackspace, Ch('y'),
                             kAltO}));
  EXPECT_EQ(layout.line_count, 60);
  EXPECT_TRUE(layout.print_compressed);
  EXPECT_EQ(defaults.lines_per_page, 60);

  EXPECT_TRUE(Edit(layout, {kBackspace, Ch('1'), kAltS}));
  EXPECT_EQ(layout.line_count, 61);
  EXPECT_EQ(defaults.lines_per_page, 61);
}

// A position of 300 is refused (the focus stays until it is mended); a
// heading takes 12 characters and no 13th.
TEST_F(LayoutEditorTest, FieldsKeepTheirLimits) {
  ColumnLayout layout = config::DefaultColumnLayout(ListKind::kFile, Device::kScreen);
  std::vector<KeyCode> keys;
  for (int i = 0; i < 4; ++i) keys.push_back(kBackspace);    // "Name" gone
  for (char c : std::string("ABCDEFGHIJKLM")) keys.push_back(Ch(c));
  keys.insert(keys.end(), {kTab, kTab, kBackspace, kBackspace, Ch('3'), Ch('0'), Ch('0'),
                           kAltS,                            // refused: 300 is out of range
                           kBackspace, kBackspace, Ch('5'),  // 30 -> 35
                           kAltS});
  EXPECT_TRUE(Edit(layout, keys));
  EXPECT_EQ(layout.column[config::kNameColumn].heading, "ABCDEFGHIJKL");
  EXPECT_EQ(layout.column[config::kNameColumn].position, 35);
}

// Hiding the Directory column and showing the Comment column in the file
// screen layout, saved, survives writing and reading VORN.INI.
TEST_F(LayoutEditorTest, EditedLayoutRoundTripsThroughTheConfigurationFile) {
  catalog::testing::TempFolder folder;
  const std::string path = folder.File("VORN.INI");
  config::Configuration settings;
  ColumnLayout& layout = settings.Layout(ListKind::kFile, Device::kScreen);
  // Directory's Col is field 4 * 4 + 2 (0-based) and Comment's the one four after.
  std::vector<KeyCode> keys(18, kTab);
  keys.insert(keys.end(), {kBackspace, kBackspace, Ch('0'), kTab, kTab, kTab, kTab,
                           kBackspace, Ch('7'), Ch('0'), kAltS});
  for (KeyCode key : keys) ui.Key(key);
  ASSERT_TRUE(EditLayout(ui.forms(), layout, settings.defaults, kit::HotKeys::Off()));
  ASSERT_TRUE(config::Write(settings, path).Ok());

  config::Configuration read;
  ASSERT_TRUE(config::ReadStartupPart(read, path).Ok());
  ASSERT_TRUE(config::ReadRemainingPart(read, path).Ok());
  const ColumnLayout& back = read.Layout(ListKind::kFile, Device::kScreen);
  EXPECT_EQ(back.column[config::kDirectoryColumn].position, 0);
  EXPECT_EQ(back.column[config::kCommentColumn].position, 70);
  EXPECT_EQ(read, settings);
}

TEST(LayoutEditorText, TitleAndDevice) {
  ColumnLayout layout = config::DefaultColumnLayout(ListKind::kVolume, Device::kPrinter);
  EXPECT_EQ(LayoutEditorTitle(layout), "[ Printer Volume Layout ]");
  EXPECT_TRUE(IsPrinterLayout(layout));
  layout.device = "Screen";
  EXPECT_FALSE(IsPrinterLayout(layout));
  layout.device = "";
  EXPECT_FALSE(IsPrinterLayout(layout));
}

}  // namespace
}  // namespace vorn::viewing
