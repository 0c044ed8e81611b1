// The printer selection dialog: what it opens on, the file name that can be
// entered only for the disk file, what Start stores and what Cancel keeps.
#include <gtest/gtest.h>

#include <string>

#include "config/headless_forms.h"
#include "config/system_defaults.h"
#include "kit/keys.h"
#include "viewing/printer_dialog.h"

namespace vorn::viewing {
namespace {

using kit::keys::kDown;
using kit::keys::kEnter;
using kit::keys::kEsc;
using kit::keys::kTab;

class PrinterDialogTest : public ::testing::Test {
 protected:
  bool Run() { return RunPrinterDialog(ui.forms(), defaults, kit::HotKeys::Post(posted)); }

  config::testing::HeadlessForms ui;
  config::SystemDefaults defaults = config::DefaultSystemDefaults();
  kit::PostedCommand posted;
};

// With the default settings the dialog opens on the first printer and the
// disk file VORN.PRN; Start stores them and marks the printer as chosen.
TEST_F(PrinterDialogTest, OpensOnTheDefaultsAndStartStoresThem) {
  defaults.printer_chosen_marker = 0;
  ui.WhenWaiting([](const kit::Screen& screen) {
    EXPECT_TRUE(config::testing::HeadlessForms::Shows(screen, "GENERIC EPSON"));
    EXPECT_TRUE(config::testing::HeadlessForms::Shows(screen, "Disk File"));
    EXPECT_TRUE(config::testing::HeadlessForms::Shows(screen, "VORN.PRN"));
    // The highlight is on the first printer: row 2 of the list (screen row 5).
    EXPECT_EQ(screen.RowBytes(5, 10, 14), "GENERIC EPSON ");
  });
  ui.Key(kEnter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(ui.backend().PendingEntries(), 0u);
  EXPECT_EQ(defaults.chosen_printer, 1);
  EXPECT_EQ(defaults.printer_destination, config::kDiskFile);
  EXPECT_EQ(defaults.print_file, "VORN.PRN");
  EXPECT_EQ(defaults.printer_chosen_marker, config::kPrinterChosen);
}

// While LPT1 is chosen Tab passes the file name by; after choosing Disk File
// the name can be typed (in upper case).
TEST_F(PrinterDialogTest, FileNameOnlyForTheDiskFile) {
  defaults.printer_destination = config::kLpt1;
  ui.Key(kTab);            // to the destinations
  ui.Key(kTab);            // past the file name, to Start
  ui.Type("x");            // not a field: no text goes anywhere
  ui.Key(kEnter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(defaults.print_file, "VORN.PRN");
  EXPECT_EQ(defaults.printer_destination, config::kLpt1);

  ui.Key(kTab);            // the focus starts on the printer list again
  ui.Char('d');            // Disk File
  ui.Key(kTab);            // now the file name
  for (int i = 0; i < 8; ++i) ui.Key(kit::keys::kBackspace);
  ui.Type(" list.prn ");
  ui.Key(kEnter);
  EXPECT_TRUE(Run());
  EXPECT_EQ(defaults.printer_destination, config::kDiskFile);
  EXPECT_EQ(defaults.print_file, "LIST.PRN");
}

// The highlighted printer is taken at once, so it survives Cancel and Esc;
// the destination and file name do not.
TEST_F(PrinterDialogTest, HighlightedPrinterSurvivesCancel) {
  ui.Key(kDown);
  ui.Key(kDown);
  ui.Key(kTab);
  ui.Char('1');  // LPT1, not stored on Esc
  ui.Key(kEsc);
  EXPECT_FALSE(Run());
  EXPECT_EQ(defaults.chosen_printer, 3);
  EXPECT_EQ(defaults.printer_destination, config::kDiskFile);

  ui.Char('d');  // the printer list's first-letter search: DIABLO
  ui.Key(kit::keys::kAltX);
  EXPECT_FALSE(Run());
  EXPECT_EQ(defaults.chosen_printer, 5);
  EXPECT_EQ(posted.Code(), kit::cmd::kExit);
}

TEST(PrinterChoice, FileNameTrimmedAndCut) {
  config::SystemDefaults defaults = config::DefaultSystemDefaults();
  StorePrinterChoice(defaults, 3, "   A.PRN   ", 17);
  EXPECT_EQ(defaults.print_file, "A.PRN");
  EXPECT_EQ(defaults.printer_destination, config::kPrn);
  EXPECT_EQ(defaults.chosen_printer, 18);
  StorePrinterChoice(defaults, 4, std::string(79, 'N'), 0);
  EXPECT_EQ(defaults.print_file, std::string(69, 'N'));
}

}  // namespace
}  // namespace vorn::viewing
