#include "shell/program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog/catalog_record.h"
#include "config/config_file.h"
#include "config/config_image.h"
#include "config/configuration.h"
#include "dos/drive_table.h"
#include "kit/display.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"

namespace vorn::shell {
namespace {

namespace fs = std::filesystem;
using kit::Screen;

// Runs the program in a scratch folder of its own, from a key script.
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    // Named after the test binary and the test, not the process, so that a
    // death test's child process works in the folder its parent looks at.
    const size_t binary = std::hash<std::string>{}(fs::read_symlink("/proc/self/exe").string());
    dir_ = fs::temp_directory_path() /
           ("vorn-shell-" + std::to_string(binary) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
    NewBackend(80, 25);
  }
  void TearDown() override {
    fs::current_path(old_dir_);  // by name: a death test's child may have remade the folder
    fs::remove_all(dir_);
  }

  void NewBackend(int cols, int rows) {
    owned_ = std::make_unique<kit::HeadlessBackend>(cols, rows);
    backend_ = owned_.get();
  }
  int Run() {
    display_ = std::make_unique<kit::Display>(std::move(owned_));
    ProgramOptions options;
    options.drives = drives_.get();
    return RunProgram(*display_, options);
  }
  // Empties the scratch folder (each run starts without a catalog).
  void FreshFolder() {
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }
  // Drive A: is a copy of a diskette image of the cataloging fixtures.
  void MapDriveA(const std::string& fixture) {
    fs::copy_file(std::string(VORN_FIXTURES) + "/cataloging/" + fixture, dir_ / fixture,
                  fs::copy_options::overwrite_existing);
    std::vector<std::string> messages;
    const std::string mapping = "A=" + (dir_ / fixture).string();
    drives_ = std::make_unique<dos::DriveTable>(
        dos::DriveTable::Build(mapping.c_str(), dir_.string(), messages));
  }

  void Key(kit::KeyCode key) { backend_->PushKey(key); }
  void Keys(std::initializer_list<kit::KeyCode> keys) { backend_->PushKeys(keys); }
  void Chars(const std::string& text) { backend_->PushText(text); }
  template <typename F>
  void Then(F check) {
    backend_->PushAction([this, check](kit::HeadlessBackend&) { check(display_->screen()); });
  }
  // Then, but only when the program next waits for a key: a cataloging run
  // looks at the keyboard without waiting, and the time-out in front keeps
  // the check from running in the middle of the run.
  template <typename F>
  void ThenWhenWaiting(F check) {
    backend_->PushTimeout();
    Then(check);
  }
  // The texts the program wrote to standard output, joined.
  std::string Stdout() const {
    std::string out;
    for (const std::string& text : display_->KeptStdoutTexts()) out += text;
    return out;
  }
  static std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // Makes a catalog holding one volume of 1,500,000 bytes and nothing else;
  // with count_totals false its statistics record does not count it.
  static void AddOneVolume(bool count_totals) {
    catalog::Catalog disks;
    config::Configuration settings;
    ASSERT_TRUE(catalog::OpenCatalog(disks, settings));
    catalog::CatalogRecord volume = catalog::BlankRecord();
    volume.in_use = 1;
    volume.kind = static_cast<uint8_t>(catalog::RecordKind::kVolume);
    volume.name = "BACKUP1";
    volume.volume_name = "BACKUP1";
    volume.size = 1'500'000;
    int32_t ref = 0;
    ASSERT_TRUE(disks.volumes.AddRecord(volume, ref));
    if (count_totals) disks.volumes.AddToTotals(volume);
    ASSERT_TRUE(catalog::CloseCatalog(disks));
  }

  // The volumes the catalog in the current folder holds, in name order.
  static std::vector<catalog::CatalogRecord> StoredVolumes() {
    std::vector<catalog::CatalogRecord> volumes;
    catalog::Catalog disks;
    config::Configuration settings;
    EXPECT_TRUE(catalog::OpenCatalog(disks, settings));
    int32_t ref = 0;
    std::string key;
    disks.volumes.ClearKey(1);
    while (disks.volumes.NextKey(1, ref, key)) {
      catalog::CatalogRecord volume;
      EXPECT_TRUE(disks.volumes.ReadRecord(ref, volume));
      volumes.push_back(volume);
    }
    EXPECT_TRUE(catalog::CloseCatalog(disks));
    return volumes;
  }

  fs::path old_dir_, dir_;
  std::unique_ptr<kit::HeadlessBackend> owned_;
  std::unique_ptr<kit::Display> display_;
  kit::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<dos::DriveTable> drives_;
};

// The status screen's Number row: volumes, archives and files.
void ExpectNumbers(Screen& s, const char* volumes, const char* archives, const char* files) {
  EXPECT_EQ(s.RowBytes(12, 33, 10), volumes);
  EXPECT_EQ(s.RowBytes(12, 48, 10), archives);
  EXPECT_EQ(s.RowBytes(12, 63, 10), files);
}

TEST_F(Program, StartsOnTheStatusScreenAndEndsWithAltX) {
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(2, 2, 7), "Catalog");
    EXPECT_EQ(s.RowBytes(1, 1, 24), "Maintain catalog entries");
    EXPECT_EQ(s.AttrAt(1, 1), 14);
    EXPECT_EQ(s.RowBytes(6, 34, 4), "3.73");
    EXPECT_EQ(s.RowBytes(12, 5, 25), "\xB3                Number \xB3");
    EXPECT_EQ(s.RowBytes(12, 33, 10), "         0");
    EXPECT_EQ(s.RowBytes(22, 14, 8), "CATALOG ");
    EXPECT_EQ(s.RowBytes(22, 38, 2), "A:");
    EXPECT_NE(s.RowBytes(22, 63, 10), std::string(10, ' '));  // free memory
  });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Stdout(), "Initialization complete\n\nThanks for using Vornholt\n");
  EXPECT_FALSE(fs::exists("VORN.INI"));  // settings are never written at exit
}

TEST_F(Program, QuitEndsWhetherChosenOrOnlyHighlightedWhenEscIsPressed) {
  struct Case {
    const char* name;
    std::vector<kit::KeyCode> keys;
  } cases[] = {
      {"hot letter", {kit::CharKey('Q')}},
      {"Enter on Quit", {kit::keys::kRight, kit::keys::kRight, kit::keys::kRight, kit::keys::kEnter}},
      {"Esc on Quit", {kit::keys::kLeft, kit::keys::kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewBackend(80, 25);
    for (kit::KeyCode k : c.keys) Key(k);
    // Reached only if the program reads on after the keys above.
    bool went_on = false;
    backend_->PushAction([&went_on](kit::HeadlessBackend&) { went_on = true; });
    Key(kit::keys::kAltX);
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(went_on);
    EXPECT_NE(Stdout().find("Thanks for using Vornholt"), std::string::npos);
  }
}

TEST_F(Program, EscOnTheBarElsewhereDoesNothing) {
  Key(kit::keys::kEsc);
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(2, 2, 7), "Catalog"); });
  bool still_running = false;
  backend_->PushAction([&still_running](kit::HeadlessBackend&) { still_running = true; });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(still_running);
}

TEST_F(Program, SaveOptionsWritesTheWholeConfigurationFile) {
  Chars("SS");
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  const std::vector<uint8_t> file = ReadAll("VORN.INI");
  EXPECT_EQ(file.size(), 4613u);
  EXPECT_EQ(file, config::EncodeConfiguration(config::Configuration{}));
}

TEST_F(Program, SettingsReadAtStartUpAreWrittenBackUnchanged) {
  config::Configuration settings;
  settings.defaults.catalog_name = "DISKS";
  settings.defaults.drive_letter = 'B';
  settings.defaults.chosen_printer = 7;
  ASSERT_TRUE(config::Write(settings, "VORN.INI").Ok());
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(22, 14, 8), "DISKS   ");
    EXPECT_EQ(s.RowBytes(22, 38, 2), "B:");
  });
  Chars("SS");
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadAll("VORN.INI"), config::EncodeConfiguration(settings));
}

TEST_F(Program, ConfigurationOfAnotherVersionStopsWithItsMessage) {
  std::vector<uint8_t> file = config::EncodeConfiguration(config::Configuration{});
  file[11] = '5';  // "3.64" -> "3.65"
  WriteAll("VORN.INI", file);
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Stdout(), "configuration file version changed.  delete \"VORN.INI\" and restart");
  EXPECT_EQ(ReadAll("VORN.INI"), file);
}

TEST_F(Program, UnreadableConfigurationStopsWithTheErrorNumber) {
  fs::create_directory("VORN.INI");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Stdout(), config::IoErrorMessage(5) + "\n");
  EXPECT_NE(Stdout().find('5'), std::string::npos);
}

TEST_F(Program, FailedSaveIsFatalAndLeavesWhatWasThere) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        // A folder in the file's place cannot be replaced by the new file.
        backend_->PushAction([](kit::HeadlessBackend&) { fs::create_directories("VORN.INI/kept"); });
        Chars("SS");
        Key(kit::keys::kEsc);  // closes the fatal message box
        Key(kit::keys::kAltX);
        Run();
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
  // The child made the folder afresh: look it up by its full name.
  EXPECT_TRUE(fs::is_directory(dir_ / "VORN.INI" / "kept"));
}

TEST_F(Program, HotKeysOnTheMenuRunQuickUpdateAndExit) {
  for (kit::KeyCode hot : {kit::keys::kF5, kit::keys::kAltA}) {
    NewBackend(80, 25);
    FreshFolder();
    MapDriveA("disk.img");
    Key(hot);  // a labelled disk in quick mode: no prompt, no dialog
    ThenWhenWaiting([](Screen& s) {
      ExpectNumbers(s, "         1", "         3", "        14");
      EXPECT_EQ(s.RowBytes(11, 20, 42).find("Add/Update"), std::string::npos);
    });
    Chars("VF");  // the file list has records now: its View item is no longer refused
    backend_->PushAction([](kit::HeadlessBackend& b) { EXPECT_EQ(b.BellCount(), 0); });
    Key(kit::keys::kEsc);
    Key(kit::keys::kEsc);
    Key(kit::keys::kAltX);
    EXPECT_EQ(Run(), 0);
  }
}

// A default drive that VORN_DRIVES does not map cannot be catalogued: the
// user is told so, by the hot key and by the menu, instead of nothing
// happening (or a diskette prompt no disk can answer).
TEST_F(Program, CataloguingADriveThatIsNotMappedSaysSo) {
  std::vector<std::string> messages;
  drives_ = std::make_unique<dos::DriveTable>(dos::DriveTable::Build("", dir_.string(), messages));
  auto shows_not_mapped = [](Screen& s) {
    bool found = false;
    for (int row = 1; row <= s.Rows(); ++row)
      found = found || s.RowBytes(row).find("Drive A: is not mapped") != std::string::npos;
    EXPECT_TRUE(found);
  };
  Key(kit::keys::kF5);
  Then(shows_not_mapped);
  Key(kit::keys::kEnter);
  Chars("CU");
  Then(shows_not_mapped);
  Key(kit::keys::kEnter);
  Key(kit::keys::kEsc);
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(StoredVolumes().empty());
}

// A catalog name in VORN.INI that the Defaults dialog would refuse (here
// one that leads out of the folder) is not followed: CATALOG is opened in
// the current folder, and the user is told why.
TEST_F(Program, CatalogNameInTheSettingsThatNamesNoPlainFileIsNotFollowed) {
  fs::create_directories(dir_ / "inner");
  fs::current_path(dir_ / "inner");
  config::Configuration settings;
  settings.defaults.catalog_name = "../OUT";
  ASSERT_TRUE(config::Write(settings, "VORN.INI").Ok());
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fs::exists("CATALOG.DAV"));
  EXPECT_FALSE(fs::exists(dir_ / "OUT.DAV"));
  EXPECT_NE(Stdout().find("VORN.INI names the catalog \"../OUT\""), std::string::npos) << Stdout();
}

TEST_F(Program, HotKeysInASubScreenArePostedToTheMainLoop) {
  // Alt-X in the printer dialog ends the program.
  Chars("VP");
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(5, 10, 13), "GENERIC EPSON"); });  // the printer dialog
  Key(kit::keys::kAltX);
  bool went_on = false;
  backend_->PushAction([&went_on](kit::HeadlessBackend&) { went_on = true; });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(went_on);

  // Alt-A and F5 in the sequence dialog close it and start a quick Update/Add.
  for (kit::KeyCode hot : {kit::keys::kAltA, kit::keys::kF5}) {
    NewBackend(80, 25);
    FreshFolder();
    MapDriveA("disk.img");
    Chars("VOF");
    Then([](Screen& s) { EXPECT_NE(s.RowBytes(7, 7, 25).find("[ Viewer Options ]"), std::string::npos); });
    Key(hot);
    ThenWhenWaiting([](Screen& s) { ExpectNumbers(s, "         1", "         3", "        14"); });
    Key(kit::keys::kAltX);
    EXPECT_EQ(Run(), 0);
  }
}

// A layout editor writes VORN.INI only when it reports a change (Save after
// an edit); the printer dialog's choice waits for the next write.
TEST_F(Program, LayoutEditorsAndThePrinterDialogWriteOnlyWhatTheyMust) {
  Chars("VLSF");  // the file screen layout: Save without an edit
  Key(kit::AltLetter('S'));
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(fs::exists("VORN.INI"));

  NewBackend(80, 25);
  Chars("VLPF");  // the file printer layout: an edited heading, saved
  Then([](Screen& s) { EXPECT_NE(s.RowBytes(3).find("[ Printer File Layout ]"), std::string::npos); });
  Keys({kit::keys::kTab, kit::keys::kTab, kit::keys::kTab});
  Chars("X");
  Key(kit::AltLetter('S'));
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  config::Configuration written;
  ASSERT_TRUE(config::ReadStartupPart(written, "VORN.INI").Ok());
  ASSERT_TRUE(config::ReadRemainingPart(written, "VORN.INI").Ok());
  EXPECT_EQ(written.Layout(config::ListKind::kFile, config::Device::kPrinter)
                .column[config::kNameColumn].heading, "NameX");
  EXPECT_EQ(written.defaults.lines_per_page, 54) << "the printer layout's line count";

  NewBackend(80, 25);
  Chars("VP");  // the second printer, started; then Alt-X: not written
  Keys({kit::keys::kDown, kit::keys::kEnter, kit::keys::kAltX});
  EXPECT_EQ(Run(), 0);
  ASSERT_TRUE(config::ReadStartupPart(written, "VORN.INI").Ok());
  EXPECT_EQ(written.defaults.chosen_printer, 1);

  NewBackend(80, 25);
  Chars("VP");  // the same, then Save Options
  Keys({kit::keys::kDown, kit::keys::kEnter, kit::keys::kEsc});
  Chars("SS");
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  ASSERT_TRUE(config::ReadStartupPart(written, "VORN.INI").Ok());
  EXPECT_EQ(written.defaults.chosen_printer, 2);
}

TEST_F(Program, UpdateAddFromTheMenuPromptsAndAsksForTheNames) {
  MapDriveA("disk.img");
  Chars("CU");
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(5, 20, 24), "Place a disk in drive A:"); });
  Key(kit::keys::kEnter);
  ThenWhenWaiting([](Screen& s) {
    EXPECT_NE(s.RowBytes(3, 9, 63).find("[ Catalog ]"), std::string::npos);
    EXPECT_EQ(s.RowBytes(5, 12, 25), "Volume Name: VORNDISK    ");
  });
  Key(kit::keys::kTab);
  Chars("backup");  // an Alias Name, upper-cased as typed
  Key(kit::keys::kEnter);
  ThenWhenWaiting([](Screen& s) { ExpectNumbers(s, "         1", "         3", "        14"); });
  // The same disk again: an update, the counts stay.
  Chars("CU");
  Key(kit::keys::kEnter);
  Key(kit::keys::kTab);
  Chars("backup");
  Key(kit::keys::kEnter);
  ThenWhenWaiting([](Screen& s) { ExpectNumbers(s, "         1", "         3", "        14"); });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);

  const std::vector<catalog::CatalogRecord> volumes = StoredVolumes();
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(volumes[0].name, "BACKUP");
  EXPECT_EQ(volumes[0].volume_name, "VORNDISK");
}

TEST_F(Program, AltAInTheCatalogDialogStartsAQuickRun) {
  MapDriveA("disk.img");
  Chars("CU");
  Key(kit::keys::kEnter);  // the diskette prompt
  Key(kit::keys::kTab);
  Chars("ALIAS");
  Key(kit::keys::kAltA);  // closes the dialog; the quick run takes the label
  ThenWhenWaiting([](Screen& s) { ExpectNumbers(s, "         1", "         3", "        14"); });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  const std::vector<catalog::CatalogRecord> volumes = StoredVolumes();
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes[0].name, "VORNDISK");
}

TEST_F(Program, DefaultsWithANewCatalogNameOpensAnEmptyCatalogOfThatName) {
  MapDriveA("disk.img");
  Key(kit::keys::kF5);
  ThenWhenWaiting([](Screen& s) { ExpectNumbers(s, "         1", "         3", "        14"); });
  Chars("CD");
  Then([](Screen& s) { EXPECT_NE(s.RowBytes(5, 20, 31).find("[ Defaults ]"), std::string::npos); });
  Key(kit::keys::kTab);
  Key(kit::keys::kEnd);
  for (int i = 0; i < 7; ++i) Key(kit::keys::kBackspace);
  Chars("other");
  Key(kit::keys::kEnter);
  Then([](Screen& s) {
    ExpectNumbers(s, "         0", "         0", "         0");
    EXPECT_EQ(s.RowBytes(22, 14, 8), "OTHER   ");
  });
  Key(kit::keys::kEsc);
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  for (const char* name : {"OTHER.DAV", "OTHER.IXV", "OTHER.DAA", "OTHER.IXA", "OTHER.DAF",
                           "OTHER.IXF"}) {
    EXPECT_TRUE(fs::exists(name)) << name;
  }
  config::Configuration written;
  ASSERT_TRUE(config::ReadStartupPart(written, "VORN.INI").Ok());
  EXPECT_EQ(written.defaults.catalog_name, "OTHER");
}

TEST_F(Program, HotKeysDoNothingSpecialInTheAboutBox) {
  Chars("CA");
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(6, 4, 72).find("Thanks for using VORN !"), 24u);
    EXPECT_EQ(s.RowBytes(17, 4, 72).find("Press any key to exit"), 25u);
  });
  Key(kit::keys::kAltX);  // only closes the box
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(6, 4, 72).find("Thanks"), std::string::npos); });
  Key(kit::CharKey('Q'));
  EXPECT_EQ(Run(), 0);
}

TEST_F(Program, EmptyCatalogProtectsTheViewItems) {
  Chars("VF");  // Files is protected: refused
  Key(kit::keys::kEnter);  // the first selectable item: Printer
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(5, 10, 13), "GENERIC EPSON"); });  // the printer dialog
  Key(kit::keys::kEsc);
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
}

TEST_F(Program, OpensTheCatalogShowsItsCountsAndUnprotectsFilledLists) {
  AddOneVolume(true);
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(12, 33, 10), "         1");
    EXPECT_EQ(s.RowBytes(13, 30, 13), "    1,500,000");
    EXPECT_EQ(s.RowBytes(12, 63, 10), "         0");
  });
  Chars("VV");  // Volumes can be chosen: its viewer opens with the Viewer Options
  Then([](Screen& s) {
    EXPECT_NE(s.RowBytes(3, 7, 66).find("[ Viewer Options ]"), std::string::npos);
  });
  Key(kit::keys::kEsc);  // closes the viewer
  Key(kit::keys::kEsc);  // and the View pull-down
  backend_->PushAction([](kit::HeadlessBackend& b) { EXPECT_EQ(b.BellCount(), 0); });
  Chars("VF");  // Files is still protected: refused with the bell
  backend_->PushAction([](kit::HeadlessBackend& b) {
    EXPECT_EQ(b.BellCount(), 1);
    EXPECT_EQ(b.LastScreen().RowBytes(9, 20, 42).find("View"), std::string::npos);
  });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
  for (const char* name : {"CATALOG.DAV", "CATALOG.IXV", "CATALOG.DAA", "CATALOG.IXA",
                           "CATALOG.DAF", "CATALOG.IXF"}) {
    EXPECT_TRUE(fs::exists(name)) << name;
  }
}

TEST_F(Program, AfterTheViewerTheCountsAndTheViewItemsFollowTheCatalog) {
  AddOneVolume(true);
  Chars("VV");
  Key(kit::keys::kEnter);  // the Viewer Options: the list of volumes
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(4, 2, 10), "  BACKUP1 "); });
  Key(kit::keys::kDel);
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(4, 2, 10), std::string(10, ' ')); });
  Key(kit::keys::kEsc);
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(12, 33, 10), "         0"); });
  Key(kit::keys::kEsc);  // the View pull-down
  backend_->PushAction([](kit::HeadlessBackend& b) { EXPECT_EQ(b.BellCount(), 0); });
  Chars("VV");  // Volumes is protected now
  backend_->PushAction([](kit::HeadlessBackend& b) { EXPECT_EQ(b.BellCount(), 1); });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
}

TEST_F(Program, RebuildRecountsTheStatisticsShownOnTheStatusScreen) {
  AddOneVolume(false);
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(12, 33, 10), "         0"); });
  Chars("CR");
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(12, 33, 10), "         1");
    EXPECT_EQ(s.RowBytes(13, 30, 13), "    1,500,000");
  });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
}

// A catalog that cannot be opened ends the program with a message that says
// so: after the rebuild question was declined, and when a rebuild that was
// cut off earlier left its backup beside a data file.
TEST_F(Program, ACatalogThatCannotBeOpenedIsReportedOnStandardOutput) {
  for (const char* answer : {"N", "Y"}) {
    SCOPED_TRACE(answer);
    FreshFolder();
    AddOneVolume(true);
    fs::remove("CATALOG.IXV");
    WriteAll("CATALOG.SAV", {0});
    NewBackend(80, 25);
    Chars(answer);
    EXPECT_EQ(Run(), 1);
    const bool declined = answer[0] == 'N';
    EXPECT_NE(Stdout().find(declined ? "Unable to open catalog CATALOG; status = 10010"
                                     : "Unable to open catalog CATALOG; status = 10465"),
              std::string::npos)
        << Stdout();
    EXPECT_EQ(Stdout().find("CATALOG.SAV") != std::string::npos, !declined) << Stdout();
    EXPECT_TRUE(fs::exists("CATALOG.DAV")) << "nothing is removed";
  }
}

TEST_F(Program, ScreenLinesToggleUsesTheTallestScreenTheTerminalHolds) {
  struct Case {
    int terminal_rows;
    int tall_rows;
  } cases[] = {{50, 50}, {48, 43}, {30, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terminal_rows);
    NewBackend(80, c.terminal_rows);
    const int tall = c.tall_rows;
    Chars("SL");
    Then([tall](Screen& s) {
      EXPECT_EQ(s.Rows(), tall);
      EXPECT_EQ(s.RowBytes(tall - 3, 5, 7), "\xB3  Name");
      EXPECT_EQ(s.RowBytes(tall / 2, 5, 25), "\xB3                Number \xB3");
      EXPECT_EQ(s.RowBytes(2, 2, 7), "Catalog");
    });
    Key(kit::keys::kEsc);
    Key(kit::keys::kEsc);
    Chars("SL");
    Then([](Screen& s) {
      EXPECT_EQ(s.Rows(), 25);
      EXPECT_EQ(s.RowBytes(22, 5, 7), "\xB3  Name");
    });
    Chars("SL");  // left tall at the end: the program restores 25 rows
    Key(kit::keys::kAltX);
    EXPECT_EQ(Run(), 0);
  }
}

// The terminal shrinks under a tall screen: the toggle still brings the
// screen back to 25 rows, which the terminal can show in full.
TEST_F(Program, ScreenLinesToggleReturnsTo25RowsAfterTheTerminalShrank) {
  NewBackend(80, 50);
  Chars("SL");
  Then([](Screen& s) { EXPECT_EQ(s.Rows(), 50); });
  backend_->PushResize(80, 25);
  Key(kit::keys::kEsc);
  Key(kit::keys::kEsc);
  Chars("SL");
  Then([](Screen& s) {
    EXPECT_EQ(s.Rows(), 25);
    EXPECT_EQ(s.RowBytes(22, 5, 7), "\xB3  Name");
  });
  Key(kit::keys::kAltX);
  EXPECT_EQ(Run(), 0);
}

}  // namespace
}  // namespace vorn::shell
