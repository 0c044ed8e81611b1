/*
 * Drives the whole VORNTINT program, RunTint, through a headless display and checks both what it
 * paints and what it leaves in VORN.INI. The Tint fixture moves into a fresh scratch folder for
 * each test and writes a configuration file there. It then queues keys, text, clicks and screen
 * checks on a HeadlessBackend, and only after that calls Run, which hands the backend to a Display
 * and runs the program to its exit code. Checks queued with Then fire at their place in the input
 * queue, so each sees the screen as the input queued before it left it. Afterwards the tests read
 * the file back, compare it byte for byte, or search the text the program printed.
 */
#include "tint/tint_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "config/config_sections.h"
#include "config/configuration.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"
#include "tint/palettes.h"
#include "tint/tint_screen.h"

namespace vorn::tint {
namespace {

namespace fs = std::filesystem;
using kit::Screen;
namespace keys = kit::keys;

// When the file cannot be opened the stream fails and the iterators meet at once, so a missing
// file reads as an empty vector.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A section with any tag and data, as another writer might have made it.
void Section(std::vector<uint8_t>& file, const std::string& tag, const std::vector<uint8_t>& data) {
  // Goes straight through AppendSection, so tests can build files with tags and lengths the
  // program itself would not write.
  config::AppendSection(file, tag, data);
}

// Bytes step by 7 from seed and wrap modulo 256, so each section's content differs and any shift
// or truncation in a copy shows up.
std::vector<uint8_t> Filled(size_t size, uint8_t seed) {
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(seed + i * 7);
  return data;
}

// Where a palette cell's marker sits.
struct Spot {
  int col, row;
};
// The marker sits one column right of the column Palettes gives for the cell; cells are three
// blanks wide, so the marker is their middle character.
Spot MarkerOf(Palette palette, int colour) {
  return {Palettes::CellColumn(palette, colour) + 1, Palettes::CellRow(palette, colour)};
}

// Runs VORNTINT over the headless backend in a scratch folder.
class Tint : public ::testing::Test {
 protected:
  // Each test works in its own folder named after the test, emptied first so files from an earlier
  // run cannot leak in, and made the current directory because the program opens VORN.INI by
  // relative name.
  void SetUp() override {
    old_dir_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("vorn-tint-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    // A colour backend is the default; tests that need a monochrome or fresh one call NewBackend
    // again before Run.
    NewBackend(true);
  }
  void TearDown() override {
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // backend_ keeps a raw pointer for queuing input because Run moves ownership into the Display,
  // so NewBackend must be called before every Run after the first, as the case loops do.
  void NewBackend(bool colour) {
    owned_ = std::make_unique<kit::HeadlessBackend>(80, 25, colour);
    backend_ = owned_.get();
  }
  // All input must be queued before this call, since the program consumes the queue while it runs.
  int Run() {
    display_ = std::make_unique<kit::Display>(std::move(owned_));
    return RunTint(*display_);
  }
  // Joins every text the display kept from standard output; only meaningful after Run has created
  // display_.
  std::string Stdout() const {
    std::string out;
    for (const std::string& text : display_->KeptStdoutTexts()) out += text;
    return out;
  }

  void Keys(std::initializer_list<kit::KeyCode> list) { backend_->PushKeys(list); }
  void Chars(const std::string& text) { backend_->PushText(text); }
  template <typename F>
  void Then(F check) {
    // Captures this so that display_, not yet made when Then is called, is read only when the
    // action fires.
    backend_->PushAction([this, check](kit::HeadlessBackend&) { check(display_->screen()); });
  }
  // From a pull-down of the bar: back to the bar and Quit.
  void QuitFromPullDown() {
    // Esc closes the pull-down back to the menu bar, where Q chooses Quit.
    Keys({keys::kEsc});
    Chars("Q");
  }

  static void WriteConfig(const config::Configuration& settings) {
    WriteAll("VORN.INI", config::EncodeConfiguration(settings));
  }
  static config::Configuration ReadConfig() {
    config::Configuration settings;
    // Parses whatever the file holds into a default-constructed Configuration, the same way for
    // every comparison.
    config::ParseRemainingPart(ReadAll("VORN.INI"), settings);
    return settings;
  }
  static uint8_t ViewScreens(const config::Configuration& c, int offset) {
    // Reads one byte, by offset, of the view-screens colour record; offset 0 is the Text entry the
    // picker tests edit, and offset 1 its monochrome member.
    return c.Colours(config::ColourRecord::kViewScreens).bytes[static_cast<size_t>(offset)];
  }

  fs::path old_dir_, dir_;
  std::unique_ptr<kit::HeadlessBackend> owned_;
  std::unique_ptr<kit::Display> display_;
  kit::HeadlessBackend* backend_ = nullptr;
};

TEST_F(Tint, PickerKeysMoveWrapAcceptAndCancel) {
  // Each case writes a starting byte, opens View then Text, feeds keys and checks the stored byte.
  // As the traced cases show, an attribute byte holds the background in its high nibble and the
  // foreground in its low one.
  struct Case {
    const char* name;
    uint8_t start;
    std::vector<kit::KeyCode> keys;
    uint8_t result;
    bool clicks = false;
  } cases[] = {
      {"Esc keeps the byte", 0xCF, {keys::kRight, keys::kDown, keys::kEsc}, 0xCF},
      {"Enter without a move clears bit 7", 0x9F, {keys::kEnter}, 0x1F},
      // fg 15 -> Right wraps to 12 -> Down wraps to 0; Tab: bg 4 -> Up 0 -> Left wraps to 3.
      {"moves wrap in each palette",
       0x4F,
       {keys::kRight, keys::kDown, keys::kTab, keys::kUp, keys::kLeft, keys::kEnter},
       0x30},
      {"Shift-Tab switches back", 0x12, {keys::kTab, keys::kDown, keys::kShiftTab, keys::kUp, keys::kEnter}, 0x5E},
      {"a left click accepts, a right click cancels", 0x07, {keys::kRight}, 0x04, true},
  };
  // Trace of "Shift-Tab switches back": 0x12 is bg 1, fg 2; Tab and Down move bg 1 to 5, Shift-Tab
  // returns to the foreground, and Up wraps fg 2 to 14, giving 0x5E. Both palettes move four per
  // row, the foreground over four rows and the background over two, each row wrapping at its ends.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh backend for each case, since the previous Run took the last one.
    NewBackend(true);
    config::Configuration settings;
    settings.Colours(config::ColourRecord::kViewScreens).bytes[0] = c.start;
    WriteConfig(settings);
    Chars("VT");  // View, Text
    for (kit::KeyCode k : c.keys) backend_->PushKey(k);
    // 0x07 with Right moves fg 7 to 4, wrapping within 4 to 7, and the left click at (10, 10)
    // accepts 0x04. The picker is then reopened, Down moves the background, and the right click
    // cancels, so 0x04 stays.
    if (c.clicks) {
      backend_->PushClick(10, 10, 1);
      Chars("T");  // the picker again, left with a right click
      backend_->PushKey(keys::kDown);
      backend_->PushClick(10, 10, 2);
    }
    QuitFromPullDown();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ViewScreens(ReadConfig(), 0), c.result);
    // Only byte 0 may change; byte 1 must keep the value the written configuration held.
    EXPECT_EQ(ReadConfig().Colours(config::ColourRecord::kViewScreens).bytes[1],
              settings.Colours(config::ColourRecord::kViewScreens).bytes[1]);  // mono member
  }
}

TEST_F(Tint, PickerShowsWhichPaletteIsActiveAndMovesItsMarker) {
  config::Configuration settings;
  // 0x25 starts the picker at background 2, foreground 5.
  settings.Colours(config::ColourRecord::kViewScreens).bytes[0] = 0x25;
  WriteConfig(settings);
  Chars("VT");
  Then([](Screen& s) {
    // At first the foreground label is drawn active and the background label idle; Tab swaps them.
    EXPECT_EQ(s.AttrAt(43, 18), kActiveLabelAttr);
    EXPECT_EQ(s.AttrAt(57, 18), kIdleLabelAttr);
  });
  Keys({keys::kRight, keys::kTab});
  Then([](Screen& s) {
    EXPECT_EQ(s.AttrAt(43, 18), kIdleLabelAttr);
    EXPECT_EQ(s.AttrAt(57, 18), kActiveLabelAttr);
    // Right moved the foreground marker from 5 to 6 and erased the old one.
    const Spot moved = MarkerOf(Palette::kForeground, 6);
    const Spot old = MarkerOf(Palette::kForeground, 5);
    EXPECT_EQ(s.At(moved.col, moved.row).ch, kMarkerChar);
    EXPECT_EQ(s.At(old.col, old.row).ch, ' ');
  });
  Keys({keys::kDown});
  Then([](Screen& s) {
    const Spot moved = MarkerOf(Palette::kBackground, 6);
    EXPECT_EQ(s.At(moved.col, moved.row).ch, kMarkerChar);
    // On background cell 6 the marker is drawn with 0x6F, foreground 15 on the cell's own colour.
    EXPECT_EQ(s.AttrAt(moved.col, moved.row), 0x6F);
  });
  Keys({keys::kEnter});
  Then([](Screen& s) {
    // After Enter both labels are idle, and the sample row shows the accepted 0x66: the foreground
    // stayed 6 and the background moved from 2 to 6.
    EXPECT_EQ(s.AttrAt(43, 18), kIdleLabelAttr);
    EXPECT_EQ(s.AttrAt(57, 18), kIdleLabelAttr);
    EXPECT_EQ(s.RowBytes(22, 55, 14), "Text Text Text");
    EXPECT_EQ(s.AttrAt(55, 22), 0x66);
  });
  QuitFromPullDown();
  EXPECT_EQ(Run(), 0);
}

TEST_F(Tint, ViewHeaderAndHighlightEditOnePair) {
  WriteConfig(config::Configuration{});  // [VSC] 10 is 0x4F
  Chars("VH");
  // Header and Highlight edit the same byte, so the Highlight picker opens with the foreground
  // marker already on 12.
  Keys({keys::kRight, keys::kEnter});  // fg 15 -> 12: 0x4C
  Chars("I");  // Highlight shows the change made through Header
  Then([](Screen& s) {
    const Spot fg = MarkerOf(Palette::kForeground, 12);
    EXPECT_EQ(s.At(fg.col, fg.row).ch, kMarkerChar);
    EXPECT_EQ(s.AttrAt(55, 23), 0x4C);
  });
  // bg 4 Down wraps to 0 in the two-row background palette, so the byte at offset 10 becomes 0x0C.
  Keys({keys::kTab, keys::kDown, keys::kEnter});  // bg 4 -> 0: 0x0C
  QuitFromPullDown();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ViewScreens(ReadConfig(), 10), 0x0C);
}

TEST_F(Tint, QuitWithoutAChangeGivesAnIdenticalFile) {
  config::Configuration settings;
  settings.defaults.catalog_name = "DISKS";
  // Bytes set away from the defaults in three places would show in the comparison if any part of
  // the file changed.
  settings.Colours(config::ColourRecord::kDialogBoxes).bytes[20] = 0xAB;
  settings.dialog_colours.bytes[6] = 0x9C;
  WriteConfig(settings);
  const std::vector<uint8_t> before = ReadAll("VORN.INI");
  Chars("VH");
  Keys({keys::kEsc});  // a picker left with Esc changes nothing either
  QuitFromPullDown();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadAll("VORN.INI"), before);
  // The NEWVORN.INI file that a save goes through is not left behind either.
  EXPECT_FALSE(fs::exists("NEWVORN.INI"));
}

TEST_F(Tint, FirstElevenSectionsAreCopiedByteForByteWhateverTheirLengths) {
  std::vector<uint8_t> file;
  // A 13-byte version section: a count of 4, the four characters 3.64, then filler that must
  // survive untouched.
  std::vector<uint8_t> version(13, 0xEE);
  version[0] = 4;
  version[1] = '3', version[2] = '.', version[3] = '6', version[4] = '4';
  Section(file, "[VER]", version);
  Section(file, "[DEF]", Filled(60, 1));     // shorter than the program writes
  Section(file, "[VVT]", Filled(1000, 2));   // longer
  Section(file, "[XYZ]", Filled(0, 3));      // empty, and a foreign tag
  // Seven more sections of lengths 444 to 450 with a foreign tag bring the count to eleven.
  for (uint8_t i = 4; i < 11; ++i) Section(file, "[SEC]", Filled(440 + i, i));
  // Everything up to here is the part the program must copy; the colour sections follow in the
  // program's own encoding.
  const size_t copied = file.size();
  config::Configuration colours;
  colours.Colours(config::ColourRecord::kHelpWindows).bytes[0] = 0x5A;
  for (int s = config::kFirstColourSection; s < config::kSectionCount; ++s) {
    Section(file, std::string(config::kSectionTags[static_cast<size_t>(s)]),
            config::SectionData(colours, s));
  }
  WriteAll("VORN.INI", file);

  // 0x5A has bit 7 clear, so Enter without a move keeps it.
  Chars("HT");  // Help, Text: 0x5A -> Enter keeps it
  Keys({keys::kEnter});
  QuitFromPullDown();
  EXPECT_EQ(Run(), 0);
  const std::vector<uint8_t> after = ReadAll("VORN.INI");
  ASSERT_GE(after.size(), copied);
  // The program's own tags replace the foreign ones; everything else is as read.
  std::vector<uint8_t> expected(file.begin(), file.begin() + static_cast<long>(copied));
  config::SectionScanner scanner(expected);
  config::StoredSection section;
  size_t at = 0;
  for (int s = 0; s < config::kNonColourSectionCount; ++s) {
    ASSERT_TRUE(scanner.Next(section));
    std::copy_n(config::kSectionTags[static_cast<size_t>(s)].begin(), 5, expected.begin() + at + 1);
    at += config::kSectionHeaderSize + section.stated_length;
  }
  // Compares only the first copied bytes of the output; the colour part is checked separately
  // below.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), after.begin()));
  std::vector<uint8_t> tail(after.begin() + static_cast<long>(copied), after.end());
  std::vector<uint8_t> want_tail;
  for (int s = config::kFirstColourSection; s < config::kSectionCount; ++s) {
    Section(want_tail, std::string(config::kSectionTags[static_cast<size_t>(s)]),
            config::SectionData(colours, s));
  }
  // The colour part must equal a fresh encoding of the same Configuration.
  EXPECT_EQ(tail, want_tail);
}

TEST_F(Tint, MissingFileGivesThreeLinesAndCreatesNothing) {
  // Without VORN.INI the program returns 1, prints the three lines, and creates nothing in the
  // scratch folder.
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Stdout(),
            "The VORN.INI file does not exist. Please run\n"
            " VORN and select [System][Save options] to create\n"
            " the file and then restart VORNTINT.  Thank you\n");
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(Tint, FileOfAnotherVersionOrTooShortIsRefusedAndLeftAsItWas) {
  const std::vector<uint8_t> good = config::EncodeConfiguration(config::Configuration{});
  // The end of the eleventh section ([SFR]) in a file the program writes.
  size_t eleven = 0;
  for (int s = 0; s < config::kNonColourSectionCount; ++s) {
    eleven += config::kSectionHeaderSize + config::kSectionLengths[static_cast<size_t>(s)];
  }
  std::vector<uint8_t> other_version = good;
  // Changing one byte inside the version text makes the file another version.
  other_version[11] = '5';
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* message;
  } cases[] = {
      {"another version", other_version, "not of version 3.64"},
      {"ends inside the eleventh section", {good.begin(), good.begin() + static_cast<long>(eleven - 1)},
       "too short"},
      {"only a version", {good.begin(), good.begin() + 21}, "[System][Save options] to write it"},
      {"empty", {}, "not of version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewBackend(true);
    WriteAll("VORN.INI", c.file);
    // The queued Enter stays unused, since each refusal comes before any input is read.
    Keys({keys::kEnter});  // nothing must read it
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(Stdout().find(c.message), std::string::npos) << Stdout();
    EXPECT_NE(Stdout().find("left it unchanged"), std::string::npos);
    // A refused file keeps all its bytes, and no new file appears.
    EXPECT_EQ(ReadAll("VORN.INI"), c.file);
    EXPECT_FALSE(fs::exists("NEWVORN.INI"));
  }
  // The file holding exactly the eleven sections is taken.
  NewBackend(true);
  // A file ending exactly after the eleventh section is accepted; after Quit it equals the full
  // default encoding, so the missing colour sections come out as defaults.
  WriteAll("VORN.INI", {good.begin(), good.begin() + static_cast<long>(eleven)});
  Chars("Q");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadAll("VORN.INI"), good);
}

TEST_F(Tint, FailedWriteReportsTheErrorAndKeepsTheOldFile) {
  WriteConfig(config::Configuration{});
  const std::vector<uint8_t> before = ReadAll("VORN.INI");
  // A non-empty directory named NEWVORN.INI stops the new file from being created.
  fs::create_directories("NEWVORN.INI/in-the-way");  // the new file cannot be made
  Chars("VT");
  Keys({keys::kRight, keys::kEnter});
  QuitFromPullDown();
  // The failed write makes Run return 1 and report the error, and VORN.INI keeps its earlier bytes
  // although a change was accepted.
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(Stdout().find("Error 5 accessing \"NEWVORN.INI\""), std::string::npos) << Stdout();
  EXPECT_NE(Stdout().find("VORN.INI has been left as it was"), std::string::npos);
  EXPECT_EQ(ReadAll("VORN.INI"), before);
}

TEST_F(Tint, ScreenShowsPanelPalettesAndTheHighlightedEntry) {
  WriteConfig(config::Configuration{});
  // The first check fires before any key, on the opening screen.
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(1, 29, 24), "VORN color configuration");
    EXPECT_EQ(s.RowBytes(2, 4, 21), "Screen Components ==>");
    EXPECT_EQ(s.AttrAt(4, 2), kComponentsText);
    EXPECT_EQ(s.RowBytes(2, 27, 4), "Menu");
    EXPECT_EQ(s.RowBytes(2, 76, 4), "Quit");
    // Each panel row is 24 characters, drawn from column 1 starting at row kPanelTop, and ends in
    // the program text attribute.
    for (int i = 0; i < kPanelRows; ++i) {
      EXPECT_EQ(PanelRow(i).size(), 24u);
      EXPECT_EQ(s.RowBytes(kPanelTop + i, 1, 24), PanelRow(i));
      EXPECT_EQ(s.AttrAt(24, kPanelTop + i), kProgramText);
    }
    EXPECT_EQ(s.RowBytes(4, 1, 6), " \xF0\xF0\xF0  ");
    EXPECT_EQ(s.At(1, 3).ch, kBackgroundChar);
    // Foreground cell c is painted as three blanks with attribute c * 16, so its colour shows as
    // background; no marker shows until an entry is highlighted.
    for (int colour = 0; colour < 16; ++colour) {
      const Spot cell = MarkerOf(Palette::kForeground, colour);
      EXPECT_EQ(s.AttrAt(cell.col - 1, cell.row), colour * 16);
      EXPECT_EQ(s.RowBytes(cell.row, cell.col - 1, 3), "   ");
    }
    EXPECT_EQ(s.AttrAt(MarkerOf(Palette::kBackground, 7).col, 20), 0x70);
    EXPECT_EQ(s.RowBytes(18, 43, 10), "ForeGround");
    EXPECT_EQ(s.RowBytes(18, 57, 10), "BackGround");
    EXPECT_EQ(s.AttrAt(43, 18), kIdleLabelAttr);
    // Row 25 is the help line; its text follows the highlighted item.
    EXPECT_EQ(s.RowBytes(25, 1, 16), "Main system menu");
    EXPECT_EQ(s.AttrAt(1, 25), 30);
  });
  Chars("M");  // Menu: Text ([MMC] 0 = 0x70) is highlighted
  Then([](Screen& s) {
    // Menu Text is 0x70: the markers sit on foreground 0 and background 7, drawn with 0x0F and
    // 0x7F.
    const Spot fg = MarkerOf(Palette::kForeground, 0);
    const Spot bg = MarkerOf(Palette::kBackground, 7);
    EXPECT_EQ(s.At(fg.col, fg.row).ch, kMarkerChar);
    EXPECT_EQ(s.AttrAt(fg.col, fg.row), 0x0F);
    EXPECT_EQ(s.At(bg.col, bg.row).ch, kMarkerChar);
    EXPECT_EQ(s.AttrAt(bg.col, bg.row), 0x7F);
    EXPECT_EQ(s.RowBytes(22, 55, 14), "Text Text Text");
    EXPECT_EQ(s.RowBytes(23, 55, 14), "Text Text Text");
    EXPECT_EQ(s.AttrAt(60, 23), 0x70);
    EXPECT_EQ(s.RowBytes(25, 1, 18), "Internal menu text");
  });
  Keys({keys::kUp});  // Mouse Cursor ([MMC] 60 = 0x4F): black marker on 15
  Then([](Screen& s) {
    const Spot fg = MarkerOf(Palette::kForeground, 15);
    // On foreground 15 the marker is drawn with 0xF0, black on the cell, and the marker on 0 is
    // erased.
    EXPECT_EQ(s.AttrAt(fg.col, fg.row), 0xF0);
    const Spot old = MarkerOf(Palette::kForeground, 0);
    EXPECT_EQ(s.At(old.col, old.row).ch, ' ');
  });
  Keys({keys::kEsc});
  // Main Box opens a pull-down instead of a picker, so no markers and no sample text show.
  Chars("D");  // Dialog: its first item, Main Box, opens a pull-down
  Then([](Screen& s) {
    for (int colour = 0; colour < 16; ++colour) {
      const Spot cell = MarkerOf(Palette::kForeground, colour);
      EXPECT_EQ(s.At(cell.col, cell.row).ch, ' ');
    }
    EXPECT_EQ(s.RowBytes(22, 55, 14).find("Text"), std::string::npos);
    EXPECT_EQ(s.At(60, 23).ch, kBackgroundChar);
    EXPECT_EQ(s.RowBytes(25, 1, 25), "Main dialog window colors");
  });
  Keys({keys::kEsc});
  Chars("Q");
  EXPECT_EQ(Run(), 0);
}

TEST_F(Tint, MonochromeHelpLineUsesAttributeSeven) {
  NewBackend(false);
  WriteConfig(config::Configuration{});
  // On a monochrome backend the help line uses attribute 7 rather than the colour value 30.
  Then([](Screen& s) { EXPECT_EQ(s.AttrAt(1, 25), 7); });
  Chars("Q");
  EXPECT_EQ(Run(), 0);
}

TEST(TintMain, HelpAndVersionPrintAndLeaveTheTerminalAlone) {
  // The flag is passed third, after an unrelated argument; each run must return 0 and print text
  // containing the program name, captured by gtest.
  for (const char* arg : {"--help", "--version"}) {
    SCOPED_TRACE(arg);
    char name[] = "VORNTINT";
    char other[] = "ignored";
    std::string copy = arg;
    char* argv[] = {name, other, copy.data(), nullptr};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(TintMain(3, argv), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("VORNTINT"), std::string::npos);
  }
}

}  // namespace
}  // namespace vorn::tint
