/*
 * Tests the File Open dialog over DriveDirectorySource. It covers listings of a FAT12 image drive
 * and a host folder drive, moving between directories and drives by key, the message shown for a
 * drive whose image is missing, and that RunFileDirectory restores the screen it covered. The
 * fixture builds a three-drive table, a headless 80×25 backend, a display, message forms and the
 * source. Each test queues keys and check actions on the backend and then calls Run, which
 * consumes the queue in order, so checks placed between keys see the dialog at that point.
 */
#include "cataloging/file_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cataloging/drive_directory_source.h"
#include "config/colour_defaults.h"
#include "dos/drive_table.h"
#include "kit/display.h"
#include "kit/file_open_dialog.h"
#include "kit/headless_backend.h"
#include "kit/keys.h"
#include "kit/message_forms.h"

namespace vorn::cataloging {
namespace {

namespace fs = std::filesystem;
namespace keys = kit::keys;
using Items = std::vector<std::string>;

const std::string kImage = std::string(VORN_FIXTURES) + "/dos/fat12.img";

// The File Open dialog over a drive table with the fixture image as A:, a
// scratch folder as D: and a missing path as B:.
class FileDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the test so tests never share one. It is removed first in case an
    // earlier run left it behind.
    folder_ = fs::temp_directory_path() /
              ("vorn-file-directory-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "Sub Folder");
    fs::create_directories(folder_ / "TOOLS");
    for (const char* name : {"notes.txt", "ZETA.DAT", ".profile", "TOOLS/HAMMER.EXE"}) {
      std::ofstream(folder_ / name) << "x";
    }
    // The link target is relative, so it resolves to the TOOLS folder beside it.
    fs::create_symlink("TOOLS", folder_ / "LINK");
    std::vector<std::string> messages;
    drives_ = dos::DriveTable::Build(
        ("A=" + kImage + ";B=/nonexistent/vorn/disk.img;D=" + folder_.string()).c_str(), "/",
        messages);
    auto backend = std::make_unique<kit::HeadlessBackend>(80, 25);
    // The raw pointer is taken before ownership moves into Display. It stays valid while display_
    // lives, which is why TearDown resets display_ last.
    backend_ = backend.get();
    display_ = std::make_unique<kit::Display>(std::move(backend));
    forms_ = std::make_unique<kit::MessageForms>(*display_);
    source_ = std::make_unique<DriveDirectorySource>(drives_, *forms_);
  }
  void TearDown() override {
    // These are reset in dependency order: the dialog uses the display and source, the source uses
    // the forms, and the forms use the display. The folder goes only after all of them.
    dialog_.reset();
    source_.reset();
    forms_.reset();
    display_.reset();
    fs::remove_all(folder_);
  }

  kit::FileOpenDialog& Open(char drive) {
    // The current drive is set before the dialog is built, so the dialog opens on that drive's
    // directory.
    drives_.SetCurrentDrive(drive);
    dialog_ = std::make_unique<kit::FileOpenDialog>(
        *display_, *source_,
        FileDirectoryOptions(config::DefaultColourSet(config::ColourRecord::kDialogBoxes),
                             config::DefaultDialogColours()));
    return *dialog_;
  }
  void Type(const std::string& text) {
    // Forty backspaces clear whatever the field holds, up to that length, before the new text is
    // typed. Enter then submits it.
    for (int i = 0; i < 40; ++i) backend_->PushKey(keys::kBackspace);
    backend_->PushText(text);
    backend_->PushKey(keys::kEnter);
  }
  void Key(kit::KeyCode key) { backend_->PushKey(key); }
  template <typename F>
  void Then(F check) {
    // The check runs when the backend reaches it in the queue, so it sees the effect of every key
    // queued before it. The check is captured by value, because it runs after Then returns.
    backend_->PushAction([this, check](kit::HeadlessBackend&) { check(*dialog_); });
  }

  fs::path folder_;
  dos::DriveTable drives_;
  std::unique_ptr<kit::Display> display_;
  kit::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<kit::MessageForms> forms_;
  std::unique_ptr<DriveDirectorySource> source_;
  std::unique_ptr<kit::FileOpenDialog> dialog_;
};

TEST_F(FileDirectoryTest, ImageDriveListsFilesOfEveryKindAndItsVisibleDirectories) {
  kit::FileOpenDialog& d = Open('A');
  ASSERT_EQ(d.Status(), 0);
  EXPECT_EQ(d.Directory(), "A:\\");
  // Hidden, system and read-only files and the label are listed (0x2F);
  // the hidden directory is not (0x10).
  EXPECT_EQ(d.FileList().Items(), (Items{"DATA.BIN", "FIXTURE", "HIDDEN.SYS", "LONGFI~1.TEX",
                                         "LOWER.TXT", "README.TXT", "RO.TXT"}));
  EXPECT_EQ(d.DirectoryList().Items(),
            (Items{"EMPTY", "UTIL", "\xF0" "A:", "\xF0" "B:", "\xF0" "C:", "\xF0" "D:"}));

  Type("util");  // a directory: the lists follow, the current directory does not move
  Then([this](kit::FileOpenDialog& open) {
    EXPECT_EQ(open.Directory(), "A:\\UTIL");
    EXPECT_EQ(open.FileList().Items(), Items{"TOOL.COM"});
    EXPECT_EQ(open.DirectoryList().Items()[0], "..");
    EXPECT_EQ(open.DirectoryList().Items()[1], "DEEP");
    // The dialog's directory moved, but the drive table's current directory for A stayed at the
    // root.
    EXPECT_EQ(dos::DirectoryText('A', drives_.CurrentDirectory('A')), "A:\\");
  });
  Type("*.TXT");
  Then([](kit::FileOpenDialog& open) { EXPECT_TRUE(open.FileList().Items().empty()); });
  Type("deep\\note.txt");
  // Run consumes every queued key and check. The last path is relative to A:\UTIL, where the lists
  // stand.
  EXPECT_EQ(d.Run(), kit::cmd::kAccept);
  EXPECT_EQ(d.Chosen(), "A:\\UTIL\\DEEP\\NOTE.TXT");
}

TEST_F(FileDirectoryTest, FolderDriveAndDriveEntries) {
  kit::FileOpenDialog& d = Open('D');
  EXPECT_EQ(d.Directory(), "D:\\");
  // A dot name is hidden, a link a system entry: both are files here.
  const Items files = d.FileList().Items();
  EXPECT_NE(std::find(files.begin(), files.end(), "notes.txt"), files.end());
  EXPECT_NE(std::find(files.begin(), files.end(), "LINK"), files.end());
  EXPECT_EQ(std::find(files.begin(), files.end(), "TOOLS"), files.end());
  EXPECT_EQ(files.size(), 4u);  // notes.txt, ZETA.DAT, the .profile alias, LINK
  const Items dirs = d.DirectoryList().Items();
  ASSERT_EQ(dirs.size(), 6u);  // the long name's alias, TOOLS and four drives
  EXPECT_EQ(dirs[1], "TOOLS");

  Key(kit::AltLetter('D'));
  Key(kit::CharKey('T'));
  Key(keys::kEnter);  // into TOOLS
  Then([](kit::FileOpenDialog& open) {
    EXPECT_EQ(open.Directory(), "D:\\TOOLS");
    EXPECT_EQ(open.FileList().Items(), Items{"HAMMER.EXE"});
  });
  Key(kit::CharKey('A'));
  Key(keys::kEnter);  // drive A: its current directory
  Then([](kit::FileOpenDialog& open) {
    EXPECT_EQ(open.Directory(), "A:\\");
    // The directory field follows the drive change as well as the lists.
    EXPECT_EQ(open.DirectoryField().Text(), "A:\\");
  });
  Key(keys::kEsc);
  EXPECT_EQ(d.Run(), kit::cmd::kCancel);
}

TEST_F(FileDirectoryTest, DriveThatIsNotReadyIsReportedAndTheListsStay) {
  kit::FileOpenDialog& d = Open('A');
  // These keys choose drive B, whose image path does not exist.
  Key(kit::AltLetter('D'));
  Key(kit::CharKey('B'));
  Key(keys::kEnter);
  backend_->PushAction([this](kit::HeadlessBackend&) {
    const kit::Screen& s = display_->screen();
    // The failing row is printed with the assertion so a mismatch shows what was drawn.
    EXPECT_NE(s.RowBytes(5).find("Drive B: is not ready"), std::string::npos) << s.RowBytes(5);
  });
  Key(keys::kEsc);  // closes the message box
  // After the message closes, the dialog is still on A:\.
  Then([](kit::FileOpenDialog& open) { EXPECT_EQ(open.Directory(), "A:\\"); });
  Key(keys::kEsc);
  EXPECT_EQ(d.Run(), kit::cmd::kCancel);
}

TEST_F(FileDirectoryTest, DisplayLeavesTheBackgroundCharacterAndTheScreenAsItWas) {
  drives_.SetCurrentDrive('A');
  // Every cell is filled with a known character and attribute, so anything the dialog left drawn
  // would make row 10 differ from before.
  display_->screen().Clear(176, 0x1F);
  const std::string before = display_->screen().RowBytes(10);
  // RunFileDirectory writes through this pointer. The test expects kFileDirectoryBackground back.
  uint8_t background = 176;
  backend_->PushAction([this](kit::HeadlessBackend&) {
    EXPECT_NE(display_->screen().RowBytes(4).find(" File Open "), std::string::npos);
    EXPECT_EQ(display_->screen().RowBytes(6, 18, 11), "File name: ");
  });
  Key(keys::kEnter);  // "*.*" with the name field focused: stays
  Key(keys::kEsc);
  const FileDirectoryResult result = RunFileDirectory(
      *forms_, drives_, config::DefaultColourSet(config::ColourRecord::kDialogBoxes),
      config::DefaultDialogColours(), &background);
  // Cancelling leaves the chosen path empty.
  EXPECT_EQ(result.chosen, "");
  EXPECT_EQ(background, kFileDirectoryBackground);
  EXPECT_EQ(display_->screen().RowBytes(10), before);
}

TEST(DirectoryErrorText, FitsTheMessageBox) {
  // The test pins these two codes to these texts.
  EXPECT_EQ(DirectoryErrorText(21, "B:\\"), "Drive B: is not ready");
  EXPECT_EQ(DirectoryErrorText(15, "Q:\\"), "There is no drive Q:");
  const std::string deep = "C:\\" + std::string(100, 'X');
  // A 100-character path is cut so the text stays within 58 characters for both codes.
  EXPECT_LE(DirectoryErrorText(3, deep).size(), 58u);
  EXPECT_LE(DirectoryErrorText(31, deep).size(), 58u);
}

}  // namespace
}  // namespace vorn::cataloging
