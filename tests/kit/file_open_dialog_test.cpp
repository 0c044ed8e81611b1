/*
 * Drives a FileOpenDialog through scripted keys against TableSource, an in-memory directory table,
 * and checks the directory, name field, mask, lists, focus and final result. The fixture builds
 * the dialog with a fixed layout and adjustable list limits, and queues keys and Then checks on
 * the headless backend; Run then consumes the script. Each Then closure reads dialog_ when it
 * runs, so it checks whichever dialog was opened last. TableSource resolves relative names against
 * a per-drive current directory, records every search mask and reported error, and returns a
 * nonzero code for directories it does not hold. A last test calls the file-name helpers directly.
 */
#include "kit/file_open_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "headless_fixture.h"
#include "kit/file_names.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;
using testing::DistinctControlColours;

// Directories held in a table, keyed by their full upper-case names
// ("C:\WORK"); each current directory is kept per drive.
class TableSource : public DirectorySource {
 public:
  // A directory missing from this table makes Search fail and IsDirectory return false.
  std::map<std::string, std::vector<DirectoryItem>> dirs;
  // FullPath cuts the first three characters ("C:\") from these values, so each must begin with a
  // drive root.
  std::map<char, std::string> current{{'A', "A:\\"}, {'C', "C:\\WORK"}};
  std::string drives = "AC";
  char current_drive = 'C';
  // Each entry holds the code, a space and the path, e.g. "21 D:\".
  std::vector<std::string> errors;
  // Every mask passed to Search, in call order.
  std::vector<std::string> searches;

  // Takes an optional drive letter, then a path. The path starts at the root when it begins with a
  // backslash, and otherwise continues that drive's current directory. "." parts are dropped, and
  // ".." removes the part before it but never climbs above the root. Example: ".." on drive C with
  // current "C:\WORK" gives parts [WORK], then [], so the result is "C:\".
  std::string FullPath(std::string_view name) override {
    std::string text(name);
    char drive = current_drive;
    if (text.size() >= 2 && text[1] == ':') {
      drive = base::AsciiUpper(text[0]);
      text = text.substr(2);
    }
    std::vector<std::string> parts;
    if (text.empty() || (text[0] != '\\')) {
      const std::string& cwd = current[drive];
      Append(parts, cwd.substr(3));
    }
    Append(parts, text);
    // A trailing backslash is kept so that SplitFullPath sees the whole result as a directory with
    // an empty name, which IsDirectory relies on.
    const bool trailing = !text.empty() && text.back() == '\\';
    std::string full = std::string(1, drive) + ":\\";
    // Parts are joined after the root; with no parts the result is just the root, such as "C:\".
    for (size_t i = 0; i < parts.size(); ++i) full += (i ? "\\" : "") + parts[i];
    if (trailing && !parts.empty()) full += "\\";
    return full;
  }
  // Returns every subdirectory of the mask's directory. Files are added when the name is "*.*", or
  // when it starts with '*' and the file name ends with the rest, compared in upper case. So
  // "*.TXT" in C:\WORK gives alpha.txt and ZED.TXT plus the subdirectories. The attribute argument
  // is ignored.
  int Search(std::string_view path_mask, uint8_t, std::vector<DirectoryItem>& out) override {
    searches.emplace_back(path_mask);
    const SplitName split = SplitFullPath(path_mask);
    const auto it = dirs.find(base::AsciiUpper(split.directory));
    // An unknown directory returns this nonzero code and adds nothing to out.
    if (it == dirs.end()) return 21;
    for (const DirectoryItem& item : it->second) {
      const std::string name = base::AsciiUpper(item.name);
      if (split.name == "*.*" || item.directory ||
          (split.name.front() == '*' && name.ends_with(base::AsciiUpper(split.name.substr(1))))) {
        out.push_back(item);
      }
    }
    return 0;
  }
  std::string Drives() override { return drives; }
  std::string CurrentDirectory(char drive) override { return current[drive]; }
  // The appended backslash makes SplitFullPath yield the full path as the directory: "SUB" from
  // C:\WORK looks up the key "C:\WORK\SUB".
  bool IsDirectory(std::string_view path) override {
    return dirs.count(base::AsciiUpper(SplitFullPath(FullPath(std::string(path) + "\\")).directory)) > 0;
  }
  void ReportError(int error, std::string_view path) override {
    errors.push_back(std::to_string(error) + " " + std::string(path));
  }

 private:
  // Splits text on backslashes and skips empty parts and ".". The loop runs while pos <= size so
  // the part after the last backslash is handled too, and it stops once pos passes the size.
  static void Append(std::vector<std::string>& parts, const std::string& text) {
    size_t pos = 0;
    while (pos <= text.size()) {
      size_t end = text.find('\\', pos);
      if (end == std::string::npos) end = text.size();
      const std::string part = text.substr(pos, end - pos);
      pos = end + 1;
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else {
        parts.push_back(part);
      }
    }
  }
};

class FileOpenDialogTest : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    source_.dirs["C:\\"] = {{"WORK", true}, {"AUTOEXEC.BAT", false}};
    source_.dirs["C:\\WORK"] = {{".", true},          {"..", true},         {"ZED.TXT", false},
                                {"SUB", true},        {"alpha.txt", false}, {"BETA.DAT", false},
                                {"ARCHIVE", true}};
    source_.dirs["C:\\WORK\\SUB"] = {{".", true}, {"..", true}, {"INNER.TXT", false}};
    source_.dirs["A:\\"] = {{"README.TXT", false}, {"DOCS", true}};
  }

  // Replacing dialog_ destroys any earlier dialog, so a reference from an earlier Open must not be
  // used after this call.
  FileOpenDialog& Open() {
    FileOpenOptions o;
    o.dialog = DialogAt({17, 5, 63, 19}, " File Open ", DistinctColours(), DistinctControlColours());
    o.name_field = {"File &name:", 2, 2, 2, 13, 34, 79, "X", "", 1};
    o.directory_field = {"Directory:", 4, 2, 4, 13, 34, 79, "X", "", 2};
    o.file_list.label = "&Files";
    o.file_list.label_row = 6, o.file_list.label_col = 2;
    o.file_list.row = 7, o.file_list.col = 2, o.file_list.width = 14, o.file_list.height = 9;
    o.directory_list = o.file_list;
    o.directory_list.label = "&Directories";
    o.directory_list.label_col = 20, o.directory_list.col = 20;
    o.ok_button = {"O&K", 7, 38, 8};
    o.cancel_button = {"Cancel", 10, 38, 8};
    o.help_button = {"Help", 13, 38, 8, 31};
    o.file_limit = file_limit_;
    o.directory_limit = directory_limit_;
    dialog_ = std::make_unique<FileOpenDialog>(display(), source_, o);
    return *dialog_;
  }
  void Type(const std::string& text) {
    // The Backspaces clear up to twenty characters from the name field before the new text is
    // typed.
    for (int i = 0; i < 20; ++i) backend().PushKey(keys::kBackspace);
    backend().PushText(text);
  }
  void Key(KeyCode key) { backend().PushKey(key); }
  void Chars(char c) { backend().PushKey(CharKey(static_cast<uint8_t>(c))); }
  // Runs `check` on the dialog when the script reaches this point.
  template <typename F>
  void Then(F check) {
    // The check runs when Run reaches this entry in the script, so it sees the dialog's state at
    // that point.
    backend().PushAction([this, check](HeadlessBackend&) { check(*dialog_); });
  }

  TableSource source_;
  size_t file_limit_ = 20000;
  size_t directory_limit_ = 3000;
  std::unique_ptr<FileOpenDialog> dialog_;
};

std::vector<std::string> Items(const PickList& list) { return list.Items(); }

// The dialog starts in the current drive's current directory with the all-files mask. Files are
// sorted without regard to case, and directories are kept out of the file list. The directory list
// drops "." and ends with one entry per drive in Drives().
TEST_F(FileOpenDialogTest, OpensOnTheStartMaskInTheCurrentDirectory) {
  FileOpenDialog& d = Open();
  ASSERT_EQ(d.Status(), 0);
  EXPECT_EQ(d.Directory(), "C:\\WORK");
  EXPECT_EQ(d.DirectoryField().Text(), "C:\\WORK");
  EXPECT_EQ(d.NameField().Text(), "*.*");
  EXPECT_EQ(Items(d.FileList()), (std::vector<std::string>{"alpha.txt", "BETA.DAT", "ZED.TXT"}));
  EXPECT_EQ(Items(d.DirectoryList()),
            (std::vector<std::string>{"..", "ARCHIVE", "SUB", "\xF0" "A:", "\xF0" "C:"}));
  Then([this](FileOpenDialog& open) {
    EXPECT_EQ(open.dialog().FocusIndex(), FileOpenDialog::kNameField);
    // 47 cells cover columns 17 to 63 of the dialog's rectangle.
    EXPECT_NE(Bytes(17, 4, 47).find(" File Open "), std::string::npos);
    // The first file is padded to the list's 14-column width.
    EXPECT_EQ(Bytes(18, 11, 14), "alpha.txt     ");
  });
  Key(keys::kEsc);
  // Run returns only when the script reaches Esc, so the queued check runs before it returns.
  EXPECT_EQ(d.Run(), cmd::kCancel);
}

// Moving a highlight copies its entry into the name field; giving a list the focus alone does not.
TEST_F(FileOpenDialogTest, MovingAHighlightPutsItsEntryIntoTheNameField) {
  FileOpenDialog& d = Open();
  Key(AltLetter('F'));
  Key(keys::kDown);
  Then([](FileOpenDialog& open) { EXPECT_EQ(open.NameField().Text(), "BETA.DAT"); });
  Key(AltLetter('D'));
  Then([](FileOpenDialog& open) { EXPECT_EQ(open.NameField().Text(), "BETA.DAT"); });
  // Directory entries appear joined to the current mask, and drive entries as the drive with the
  // mask and no backslash. End lands on the last drive, C, which gives "C:*.*"; Up then lands on
  // drive A.
  const struct {
    KeyCode key;
    const char* name;
  } moves[] = {{keys::kDown, "ARCHIVE\\*.*"},
               {keys::kEnd, "C:*.*"},
               {keys::kUp, "A:*.*"},
               {keys::kHome, "..\\*.*"}};
  for (const auto& move : moves) {
    Key(move.key);
    const std::string want = move.name;
    Then([want](FileOpenDialog& open) { EXPECT_EQ(open.NameField().Text(), want); });
  }
  Key(keys::kEsc);
  EXPECT_EQ(d.Run(), cmd::kCancel);
}

// Entering a subdirectory loads its files and updates both path displays, while the focus stays on
// the directory list.
TEST_F(FileOpenDialogTest, EnterInTheDirectoryListChangesDirectoryUpAndDrive) {
  FileOpenDialog& d = Open();
  Key(AltLetter('D'));
  Chars('S');  // SUB
  Key(keys::kEnter);
  Then([](FileOpenDialog& open) {
    EXPECT_EQ(open.Directory(), "C:\\WORK\\SUB");
    EXPECT_EQ(open.DirectoryField().Text(), "C:\\WORK\\SUB");
    EXPECT_EQ(Items(open.FileList()), std::vector<std::string>{"INNER.TXT"});
    EXPECT_EQ(open.NameField().Text(), "*.*");
    EXPECT_EQ(open.dialog().FocusIndex(), FileOpenDialog::kDirectoryList);
  });
  Key(keys::kEnter);  // ".." is highlighted first
  Then([](FileOpenDialog& open) { EXPECT_EQ(open.Directory(), "C:\\WORK"); });
  Chars('A');
  Chars('A');  // the second entry beginning with A: drive A
  Key(keys::kEnter);
  Then([](FileOpenDialog& open) {
    EXPECT_EQ(open.Directory(), "A:\\");
    // A drive root has no ".." entry.
    EXPECT_EQ(Items(open.DirectoryList()),
              (std::vector<std::string>{"DOCS", "\xF0" "A:", "\xF0" "C:"}));
  });
  Key(keys::kEsc);
  EXPECT_EQ(d.Run(), cmd::kCancel);
}

// Enter in the name field acts on the typed text. Wildcards set the mask, a directory changes
// directory, and a plain file name ends the dialog with its full path.
TEST_F(FileOpenDialogTest, SelectActsByTheFocusedControl) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // each typed into the name field, then Enter
    bool ends;
    std::string result;     // chosen name, or the directory when the dialog stays
    std::string mask;
  } cases[] = {
      {"empty name: nothing", {""}, false, "C:\\WORK", "*.*"},
      {"a mask narrows the list", {"*.TXT"}, false, "C:\\WORK", "*.TXT"},
      {"a mask with a path", {"SUB\\*.TXT"}, false, "C:\\WORK\\SUB", "*.TXT"},
      {"a directory name keeps the mask", {"*.DAT", "SUB"}, false, "C:\\WORK\\SUB", "*.DAT"},
      {"a parent directory", {".."}, false, "C:\\", "*.*"},
      {"a file name ends with the absolute name", {"zed.txt"}, true, "C:\\WORK\\ZED.TXT", ""},
      {"a leading backslash takes the drive", {"\\other\\x.dat"}, true, "C:\\OTHER\\X.DAT", ""},
      {"a colon leaves the name as it is", {"a:readme.txt"}, true, "A:\\README.TXT", ""},
  };
  // Each case opens a new dialog over the same TableSource; the dialog from the previous case has
  // already been destroyed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileOpenDialog& d = Open();
    for (const std::string& text : c.typed) {
      Type(text);
      Key(keys::kEnter);
    }
    if (!c.ends) {
      // The cases array outlives Run, so the check can hold a pointer into it.
      const Case* expect = &c;
      Then([expect](FileOpenDialog& open) {
        EXPECT_EQ(open.Directory(), expect->result);
        EXPECT_EQ(open.Mask(), expect->mask);
        EXPECT_EQ(open.dialog().FocusIndex(), FileOpenDialog::kNameField);
      });
      Key(keys::kEsc);
    }
    // Cases that end return Accept straight from Enter; the others stay open until the queued Esc.
    EXPECT_EQ(d.Run(), c.ends ? cmd::kAccept : cmd::kCancel);
    if (c.ends) {
      EXPECT_EQ(d.Chosen(), c.result);
    }
  }
  // No input made the dialog report an error through the source.
  EXPECT_TRUE(source_.errors.empty());
}

TEST_F(FileOpenDialogTest, FileListAndOkButton) {
  FileOpenDialog& d = Open();
  Type("*.TXT");
  Key(AltLetter('K'));  // OK with a mask: stays, and the file list gets the focus
  Then([](FileOpenDialog& open) {
    EXPECT_EQ(open.Mask(), "*.TXT");
    EXPECT_EQ(Items(open.FileList()), (std::vector<std::string>{"alpha.txt", "ZED.TXT"}));
    EXPECT_EQ(open.dialog().FocusIndex(), FileOpenDialog::kFileList);
  });
  Key(keys::kDown);
  Key(keys::kEnter);  // Enter in the file list ends with the highlighted file
  EXPECT_EQ(d.Run(), cmd::kAccept);
  // Down from alpha.txt in the narrowed list highlights ZED.TXT.
  EXPECT_EQ(d.Chosen(), "C:\\WORK\\ZED.TXT");

  // An empty file list, Help and the directory list's own Enter: nothing ends.
  FileOpenDialog& again = Open();
  // A mask that matches no file leaves the file list empty, so Enter there has nothing to choose.
  Type("*.NONE");
  Key(keys::kEnter);
  Key(AltLetter('F'));
  Key(keys::kEnter);
  for (int i = 0; i < 4; ++i) Key(keys::kTab);  // to Help
  Key(keys::kEnter);
  // Neither Enter on the empty list nor Help ended the run or changed the mask.
  Then([](FileOpenDialog& open) { EXPECT_EQ(open.Mask(), "*.NONE"); });
  Key(keys::kEsc);
  EXPECT_EQ(again.Run(), cmd::kCancel);
}

TEST_F(FileOpenDialogTest, ListsKeepToTheirLimits) {
  // Files are taken in table order up to the limit, skipping directories: ZED.TXT and alpha.txt,
  // which then sort to the pair below. The three directory slots go to ".." and the two drives, so
  // ARCHIVE and SUB are left out.
  file_limit_ = 2;
  directory_limit_ = 3;
  FileOpenDialog& d = Open();
  // The first two files in directory order, then sorted.
  EXPECT_EQ(Items(d.FileList()), (std::vector<std::string>{"alpha.txt", "ZED.TXT"}));
  // Room for the drives is kept: ".." and the drives.
  EXPECT_EQ(Items(d.DirectoryList()), (std::vector<std::string>{"..", "\xF0" "A:", "\xF0" "C:"}));
}

TEST_F(FileOpenDialogTest, UnreadableDirectoryIsReportedAndTheOldOneKept) {
  // Drive D has a current directory but no table entry, so searching it fails.
  source_.drives = "ACD";
  source_.current['D'] = "D:\\";
  FileOpenDialog& d = Open();
  Key(AltLetter('D'));
  Key(keys::kEnd);  // drive D: not ready
  Key(keys::kEnter);
  // The failed change keeps the old directory and its three files, and the error reaches the
  // source exactly once, with the failed path.
  Then([this](FileOpenDialog& open) {
    EXPECT_EQ(open.Directory(), "C:\\WORK");
    EXPECT_EQ(Items(open.FileList()).size(), 3u);
    ASSERT_EQ(source_.errors.size(), 1u);
    EXPECT_EQ(source_.errors[0], "21 D:\\");
  });
  Key(keys::kEsc);
  EXPECT_EQ(d.Run(), cmd::kCancel);
}

TEST_F(FileOpenDialogTest, UnreadableStartDirectoryStillOffersTheDrives) {
  // The start directory is missing from the table, so the constructor reports it and lists no
  // files.
  source_.current['C'] = "C:\\GONE";
  FileOpenDialog& d = Open();
  EXPECT_EQ(source_.errors, std::vector<std::string>{"21 C:\\GONE"});
  EXPECT_TRUE(d.FileList().Items().empty());
  // Without a readable directory there is no "..", only the drives; drive A comes first, so Enter
  // switches to it.
  EXPECT_EQ(Items(d.DirectoryList()), (std::vector<std::string>{"\xF0" "A:", "\xF0" "C:"}));
  Key(AltLetter('D'));
  Key(keys::kEnter);
  Then([](FileOpenDialog& open) { EXPECT_EQ(open.Directory(), "A:\\"); });
  Key(keys::kEsc);
  EXPECT_EQ(d.Run(), cmd::kCancel);
}

// MakeAbsolute joins a relative name to the base with one backslash and takes only the base's
// drive for a name that starts with a backslash. A name with its own drive is left as it is.
// SplitFullPath keeps the root backslash on the directory, and a trailing backslash gives an empty
// name.
TEST(FileNames, AbsoluteNamesAndSplits) {
  EXPECT_EQ(MakeAbsolute("X.TXT", "A:\\DOCS"), "A:\\DOCS\\X.TXT");
  EXPECT_EQ(MakeAbsolute("X.TXT", "A:\\"), "A:\\X.TXT");
  EXPECT_EQ(MakeAbsolute("\\X.TXT", "A:\\DOCS"), "A:\\X.TXT");
  EXPECT_EQ(MakeAbsolute("B:X.TXT", "A:\\DOCS"), "B:X.TXT");
  EXPECT_EQ(JoinPath("B:", "*.*"), "B:*.*");
  EXPECT_EQ(SplitFullPath("A:\\DOCS\\*.TXT").directory, "A:\\DOCS");
  EXPECT_EQ(SplitFullPath("A:\\DOCS\\*.TXT").name, "*.TXT");
  EXPECT_EQ(SplitFullPath("A:\\X").directory, "A:\\");
  EXPECT_EQ(SplitFullPath("A:\\DOCS\\").name, "");
  EXPECT_TRUE(HasWildCards("A?.TXT"));
  EXPECT_FALSE(HasWildCards("A.TXT"));
}

}  // namespace
}  // namespace vorn::kit
