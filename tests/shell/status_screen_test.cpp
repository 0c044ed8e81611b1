/*
 * Checks the fixed frame and labels that StatusScreen::Draw paints onto an 80-column kit::Screen,
 * and where DrawCounts, DrawNameAndDrive and DrawMemory then place their figures. Each test builds
 * a Screen and wraps it in a StatusScreen with the status-screen default colours. It calls Draw
 * first and only then the figure methods, and reads back characters and attributes cell by cell.
 * Table rows are placed relative to half the screen height and the bottom panel relative to the
 * last row, so the layout tests run at heights 25, 43 and 50.
 */
#include "shell/status_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "config/colour_defaults.h"
#include "kit/colours.h"
#include "kit/screen.h"

namespace vorn::shell {
namespace {

kit::ColourSet MainScreenColours() {
  return config::DefaultColourSet(config::ColourRecord::kStatusScreen);
}

// Takes column before row, as Screen::At does, and hands them to RowBytes in its row-first order;
// count bytes are read starting at col.
std::string Bytes(const kit::Screen& screen, int col, int row, int count) {
  return screen.RowBytes(row, col, count);
}

// A run of one repeated box character.
std::string Repeat(uint8_t ch, int count) { return std::string(count, static_cast<char>(ch)); }

// Parameterised by screen height; with h = 25, 43 and 50 the table's middle row mid = h / 2 is 12,
// 21 and 25.
class StatusScreenRows : public ::testing::TestWithParam<int> {};

TEST_P(StatusScreenRows, FixedTextsSitWhereTheirRowsSay) {
  const int h = GetParam();
  const int mid = h / 2;
  kit::Screen screen(80, h);
  const kit::ColourSet colours = MainScreenColours();
  StatusScreen status(screen, colours);
  status.Draw();
  // Expected attributes come from the same colour set the screen was built with, so these checks
  // follow the defaults rather than fixed numbers.
  const uint8_t t = colours.Attr(kit::role::kText, true);
  const uint8_t hd = colours.Attr(kit::role::kHeader, true);

  // Background shade everywhere nothing is written, in the text attribute.
  EXPECT_EQ(screen.At(1, 1), (kit::Cell{176, t}));
  // The far corner (80, h) and a cell left of the table on the middle row also stay background, so
  // Draw fills the whole screen, not just the frame area.
  EXPECT_EQ(screen.At(80, h), (kit::Cell{176, t}));
  EXPECT_EQ(screen.At(2, mid), (kit::Cell{176, t}));

  // Banner.
  EXPECT_EQ(Bytes(screen, 1, 3, 80), "\xD5" + Repeat(205, 78) + "\xB8");
  EXPECT_EQ(Bytes(screen, 1, 5, 80), "\xC3" + Repeat(196, 78) + "\xB4");
  EXPECT_EQ(Bytes(screen, 1, 7, 80), "\xD4" + Repeat(205, 78) + "\xBE");
  EXPECT_EQ(screen.At(1, 4).ch, 179);
  EXPECT_EQ(screen.At(80, 4).ch, 179);
  EXPECT_EQ(screen.AttrAt(40, 4), hd);
  EXPECT_EQ(screen.AttrAt(1, 3), t);
  // Row 6 starts with the border at column 1, six blanks, then a letter at column 8; the "3.73"
  // text at column 34 is in the header attribute.
  EXPECT_EQ(Bytes(screen, 1, 6, 8), "\xB3      V");
  EXPECT_EQ(Bytes(screen, 34, 6, 4), "3.73");
  EXPECT_EQ(screen.AttrAt(34, 6), hd);
  EXPECT_EQ(screen.At(80, 6).ch, 179);

  // Column heads and table.
  EXPECT_EQ(Bytes(screen, 29, mid - 3, 46),
            "\xD5" + Repeat(205, 14) + "\xD1" + Repeat(205, 14) + "\xD1" + Repeat(205, 14) + "\xB8");
  EXPECT_EQ(Bytes(screen, 29, mid - 2, 46),
            "\xB3   Volumes    \xB3   Archives   \xB3     Files    \xB3");
  // From column 5 the table is 70 wide: border at 5, a 23-character label field in columns 6 to
  // 28, and cells 30–43, 45–58 and 60–73 with borders at 29, 44, 59 and 74.
  EXPECT_EQ(Bytes(screen, 5, mid - 1, 70), "\xDA" + Repeat(196, 23) + "\xC5" + Repeat(196, 14) +
                                                "\xC5" + Repeat(196, 14) + "\xC5" +
                                                Repeat(196, 14) + "\xB4");
  const std::string cells = "\xB3" + Repeat(' ', 14) + "\xB3" + Repeat(' ', 14) + "\xB3" +
                            Repeat(' ', 14) + "\xB3";
  // The four labelled rows mid to mid+3 are right-aligned in the label field, and every value cell
  // stays blank until DrawCounts runs.
  EXPECT_EQ(Bytes(screen, 5, mid, 70), "\xB3                Number " + cells);
  EXPECT_EQ(Bytes(screen, 5, mid + 1, 70), "\xB3     Actual Space Used " + cells);
  EXPECT_EQ(Bytes(screen, 5, mid + 2, 70), "\xB3 Compressed Space Used " + cells);
  EXPECT_EQ(Bytes(screen, 5, mid + 3, 70), "\xB3          Nr DOS Files " + cells);
  EXPECT_EQ(Bytes(screen, 5, mid + 4, 70),
            "\xD4" + Repeat(205, 9) + "\xD1" + Repeat(205, 13) + "\xCF" + Repeat(205, 14) + "\xCF" +
                Repeat(205, 14) + "\xCF" + Repeat(205, 4) + "\xD1" + Repeat(205, 9) + "\xBE");
  // The catalog-capacity box spans columns 15 to 64 on rows mid+5 and mid+6, hanging below the
  // table's bottom border.
  EXPECT_EQ(Bytes(screen, 15, mid + 5, 50),
            "\xB3  Catalog capacity:    unlimited" + Repeat(' ', 16) + "\xB3");
  EXPECT_EQ(Bytes(screen, 15, mid + 6, 50), "\xD4" + Repeat(205, 48) + "\xBE");
  // Columns 4 and 75 lie just outside the table and keep the shade.
  EXPECT_EQ(screen.At(4, mid).ch, 176);
  EXPECT_EQ(screen.At(75, mid).ch, 176);

  // Bottom panel stays on rows H-4 .. H-2.
  EXPECT_EQ(Bytes(screen, 5, h - 4, 70),
            "\xD5" + Repeat(205, 9) + "\xCF" + Repeat(205, 13) + "\xD1" + Repeat(205, 14) + "\xD1" +
                Repeat(205, 19) + "\xCF" + Repeat(205, 9) + "\xB8");
  EXPECT_EQ(Bytes(screen, 5, h - 3, 70),
            "\xB3  Name" + Repeat(' ', 17) + "\xB3 Drive" + Repeat(' ', 8) + "\xB3 Memory Available" +
                Repeat(' ', 12) + "\xB3");
  EXPECT_EQ(Bytes(screen, 5, h - 2, 70),
            "\xD4" + Repeat(205, 23) + "\xCF" + Repeat(205, 14) + "\xCF" + Repeat(205, 29) + "\xBE");
  EXPECT_EQ(screen.At(5, h - 1).ch, 176);
  EXPECT_EQ(screen.At(5, h).ch, 176);
}

INSTANTIATE_TEST_SUITE_P(Heights, StatusScreenRows, ::testing::Values(25, 43, 50));

TEST_P(StatusScreenRows, FiguresAreRightAlignedInTheirFieldsInTheFieldColour) {
  const int h = GetParam();
  const int mid = h / 2;
  kit::Screen screen(80, h);
  const kit::ColourSet colours = MainScreenColours();
  StatusScreen status(screen, colours);
  status.Draw();
  // Members not set here keep their defaults; compressed_total is given a value to show it appears
  // in no field.
  StatusFigures figures;
  figures.volumes.record_count = 12;
  figures.volumes.size_total = 2'000'000'000;  // ten digits: all 13 characters
  figures.volumes.found_count = 1234;
  figures.archives.record_count = 7;
  figures.archives.size_total = 65536;
  figures.archives.uncompressed_total = 99;
  figures.archives.found_count = 4321;
  figures.archives.compressed_total = 555;  // compressed total: not shown
  figures.files.record_count = 1'000'000;
  figures.files.size_total = 123'456'789;
  figures.files.member_count = 3;
  figures.catalog_name = "DISKS";
  figures.drive = 'B';
  figures.free_memory = 5'000'000;
  status.DrawCounts(figures);
  const uint8_t f = colours.Attr(kit::role::kField, true);

  // Record counts on row mid use 10-character fields ending at columns 42, 57 and 72, so 1,000,000
  // with its separators leaves one leading blank.
  EXPECT_EQ(Bytes(screen, 33, mid, 10), "        12");
  EXPECT_EQ(Bytes(screen, 48, mid, 10), "         7");
  EXPECT_EQ(Bytes(screen, 63, mid, 10), " 1,000,000");
  // Size totals use 13-character fields from columns 30, 45 and 60; 2,000,000,000 is exactly 13
  // characters and fills its field.
  EXPECT_EQ(Bytes(screen, 30, mid + 1, 13), "2,000,000,000");
  EXPECT_EQ(Bytes(screen, 45, mid + 1, 13), "       65,536");
  // Row mid+1 has no Files figure and row mid+3 no Volumes figure; both cells stay blank after
  // DrawCounts.
  EXPECT_EQ(Bytes(screen, 60, mid + 1, 14), Repeat(' ', 14));  // Files: blank
  EXPECT_EQ(Bytes(screen, 33, mid + 2, 10), "     1,234");
  // The archives' uncompressed total goes on row mid+2, beside the volumes' found count and the
  // files' size total.
  EXPECT_EQ(Bytes(screen, 45, mid + 2, 13), "           99");
  EXPECT_EQ(Bytes(screen, 60, mid + 2, 13), "  123,456,789");
  EXPECT_EQ(Bytes(screen, 30, mid + 3, 14), Repeat(' ', 14));  // Volumes: blank
  EXPECT_EQ(Bytes(screen, 48, mid + 3, 10), "     4,321");
  EXPECT_EQ(Bytes(screen, 63, mid + 3, 10), "         3");
  // Every figure ends at column 42, 57 or 72 and leaves the frame alone.
  EXPECT_EQ(screen.At(29, mid + 1).ch, 179);
  EXPECT_EQ(screen.At(44, mid + 1).ch, 179);
  // The field attribute starts at column 30, and column 73, the pad before the border, keeps the
  // text attribute.
  EXPECT_EQ(screen.AttrAt(30, mid + 1), f);
  EXPECT_EQ(screen.AttrAt(72, mid), f);
  EXPECT_EQ(screen.AttrAt(73, mid), colours.Attr(kit::role::kText, true));

  // On row h-3 the name fills an 8-character field from column 14, the drive letter sits at 38
  // followed by a colon, and free memory is right-aligned in 10 characters from 63.
  EXPECT_EQ(Bytes(screen, 14, h - 3, 8), "DISKS   ");
  EXPECT_EQ(Bytes(screen, 38, h - 3, 2), "B:");
  EXPECT_EQ(Bytes(screen, 63, h - 3, 10), " 5,000,000");
  EXPECT_EQ(screen.AttrAt(14, h - 3), f);
  EXPECT_EQ(screen.AttrAt(63, h - 3), f);
}

TEST(StatusScreen, ShorterNameBlanksWhatALongerOneLeft) {
  kit::Screen screen(80, 25);
  StatusScreen status(screen, MainScreenColours());
  status.Draw();
  // Row 22 is h-3 on a 25-row screen; an 8-character name fills columns 14 to 21 and column 22
  // stays blank.
  status.DrawNameAndDrive("CATALOG8", 'A');
  EXPECT_EQ(Bytes(screen, 14, 22, 8), "CATALOG8");
  EXPECT_EQ(screen.At(22, 22).ch, ' ');
  // Redrawing with a 2-character name pads the rest of the 8-character field with spaces, clearing
  // the longer name's tail.
  status.DrawNameAndDrive("AB", 'C');
  EXPECT_EQ(Bytes(screen, 14, 22, 8), "AB      ");
  EXPECT_EQ(Bytes(screen, 38, 22, 2), "C:");
}

TEST(StatusScreen, MemoryFigureSaturatesAtTheWidestValueOfItsPicture) {
  kit::Screen screen(80, 25);
  StatusScreen status(screen, MainScreenColours());
  status.Draw();
  // 64 GiB far exceeds what the 10-character picture holds, so the figure clamps to 99,999,999 and
  // column 73 stays blank.
  status.DrawMemory(64LL * 1024 * 1024 * 1024);
  EXPECT_EQ(Bytes(screen, 63, 22, 10), "99,999,999");
  EXPECT_EQ(screen.At(73, 22).ch, ' ');
  // A negative amount clamps to 0, right-aligned in the field.
  status.DrawMemory(-5);
  EXPECT_EQ(Bytes(screen, 63, 22, 10), "         0");
}

}  // namespace
}  // namespace vorn::shell
