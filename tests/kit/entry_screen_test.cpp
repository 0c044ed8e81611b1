#include "kit/entry_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/day_number.h"
#include "headless_fixture.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;

constexpr uint8_t Role(int r) { return static_cast<uint8_t>(0x10 + r); }

// The record entry screen's eleven fields (window interior columns 23-70,
// rows 5-11): field numbers 0-10 in tab order.
enum Field { kVolume, kArchive, kNrFiles, kName, kCategory, kDirectory, kSize, kSecond, kDate,
             kTime, kNotes };

class EntryScreenTest : public testing::HeadlessTest {
 protected:
  EntryScreen& Build() {
    EntryScreenOptions o;
    o.colours = DistinctColours();
    o.title = " Modifying Record # 12 ";
    screen_ = std::make_unique<EntryScreen>(display(), o);
    EntryScreen& s = *screen_;
    const std::string caps(32, '!');
    Add({"Volume Name: ", 1, 3, 1, 16, 12, EntryKind::kText, caps});
    Add({"Archive Name: ", 2, 2, 2, 16, 12, EntryKind::kText, caps});
    Add({"Nr of Files: ", 2, 28, 2, 41, 6, EntryKind::kNumber, "######"});
    Add({"File Name: ", 3, 5, 3, 16, 12, EntryKind::kText, caps});
    Add({"Category: ", 3, 30, 3, 40, 8, EntryKind::kText, "XXXXXXXX", 8, true});
    Add({"SubDirectory: ", 4, 2, 4, 16, 32, EntryKind::kText, caps});
    Add({"Size: ", 5, 2, 5, 8, 10, EntryKind::kNumber, "##########"});
    Add({"Capacity: ", 5, 23, 5, 33, 10, EntryKind::kNumber, "##########"});
    Add({"Date/Time: ", 6, 2, 6, 13, 8, EntryKind::kDate, "mm/dd/yy"});
    Add({"", 0, 0, 6, 23, 8, EntryKind::kTime, "hh:mm:ss"});
    Add({"Notes: ", 7, 5, 7, 12, 1, EntryKind::kNested, "X", 0, true});
    return s;
  }
  void Add(const EntryFieldOptions& field) { screen_->AddField(field); }
  // A volume record: the fields it has no use for hidden.
  void ShowVolume(EntryScreen& s) {
    for (int f : {kVolume, kArchive, kDirectory}) s.SetHidden(f, true);
    s.SetText(kName, "backup1");
    s.SetText(kCategory, "Games");
    s.SetNumber(kNrFiles, 312);
    s.SetNumber(kSize, 1'457'664);
    s.SetNumber(kSecond, 1'474'560);
    s.SetDate(kDate, base::DayNumber(1991, 3, 7));
    s.SetTime(kTime, 13 * 3600 + 5 * 60 + 9);
  }
  std::unique_ptr<EntryScreen> screen_;
};

TEST_F(EntryScreenTest, HiddenFieldsAreNotShownAndProtectedOnesNotEntered) {
  EntryScreen& s = Build();
  ASSERT_EQ(s.Status(), 0);
  ShowVolume(s);
  s.Draw();
  // Window row r is screen row r + 4, window column c is screen column c + 22.
  EXPECT_EQ(Text(23, 5, 48), std::string(48, ' '));              // no "Volume Name: "
  EXPECT_EQ(Text(23, 6, 27), std::string(27, ' '));              // no "Archive Name: "
  EXPECT_EQ(Text(50, 6, 19), "Nr of Files:    312");
  EXPECT_EQ(Text(27, 7, 23), "File Name: BACKUP1     ");      // forced to upper case
  EXPECT_EQ(Text(52, 7, 18), "Category: Games   ");
  EXPECT_EQ(Text(23, 8, 48), std::string(48, ' '));              // no "SubDirectory: "
  EXPECT_EQ(Text(24, 9, 16), "Size:    1457664");
  EXPECT_EQ(Text(45, 9, 20), "Capacity:    1474560");
  EXPECT_EQ(Text(24, 10, 29), "Date/Time: 03/07/91  13:05:09");
  EXPECT_EQ(AttrAt(38, 7), Role(role::kProtected));
  EXPECT_EQ(AttrAt(62, 7), Role(role::kSelectedField));  // the cursor starts in Category

  // Tab goes round the two fields that can be entered; typing edits Category.
  backend().PushKeys({keys::kTab, keys::kTab, keys::kEnd, keys::kBackspace});
  backend().PushText("!");
  backend().PushKeys({keys::kShiftTab, keys::kCtrlEnter});
  EXPECT_EQ(s.Run(), cmd::kEntryAccepted);
  EXPECT_EQ(s.Text(kCategory), "Game!");
  EXPECT_EQ(s.CurrentField(), kNotes);

  // The same screen for the next record: an archive shows other fields.
  for (int f : {kVolume, kDirectory}) s.SetHidden(f, false);
  s.SetHidden(kNrFiles, true);
  s.SetText(kVolume, "disk1");
  s.Draw();
  EXPECT_EQ(Text(25, 5, 18), "Volume Name: DISK1");
  EXPECT_EQ(Text(50, 6, 19), std::string(19, ' '));
}

TEST_F(EntryScreenTest, ALongTextShowsItsStartUntilTheCursorEntersIt) {
  EntryScreen& s = Build();
  s.SetText(kDirectory, "A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LEVEL\\");
  s.SetText(kCategory, "Games");
  s.SetProtected(kDirectory, false);
  s.Draw();
  EXPECT_EQ(Text(38, 8, 32), "A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LE");
  EXPECT_EQ(AttrAt(62, 7), Role(role::kSelectedField));
  backend().PushText("s");  // the cursor of the current field is at its end
  backend().PushKeys({keys::kTab, keys::kCtrlEnter});
  EXPECT_EQ(s.Run(), cmd::kEntryAccepted);
  EXPECT_EQ(s.Text(kCategory), "Gamess");
  // The field is filled to its 32 characters: its text stays in view with
  // the cursor on the last character.
  EXPECT_EQ(Text(38, 8, 32), "A:\\LEVELONE\\LEVELTWO\\LEVELTHR\\LE");
  EXPECT_EQ(screen().CursorCol(), 38 + 31);
}

TEST_F(EntryScreenTest, EndingCommands) {
  EntryScreen& s = Build();
  ShowVolume(s);
  PostedCommand posted;
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int result;
  } cases[] = {
      {"Enter on Notes chooses it", {keys::kTab, keys::kEnter}, cmd::kNestedField},
      {"Enter on Category goes on", {keys::kEnter, keys::kEnter}, cmd::kNestedField},
      {"Ctrl-K Ctrl-D", {CharKey(11), CharKey(4)}, cmd::kEntryAccepted},
      {"Ctrl-K Q", {CharKey(11), CharKey('q')}, cmd::kEntryAccepted},
      {"Ctrl-K then another key", {CharKey(11), CharKey('x'), keys::kEsc}, cmd::kCancel},
      {"Esc", {keys::kEsc}, cmd::kCancel},
      {"Alt-X", {keys::kAltX}, cmd::kExit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(s.SetCurrentField(kCategory));
    for (KeyCode k : c.keys) backend().PushKey(k);
    EXPECT_EQ(s.Run(HotKeys::End()), c.result);
  }
  EXPECT_EQ(s.Text(kCategory), "Games");  // "x" after Ctrl-K was not typed
  EXPECT_EQ(posted.Code(), 0);

  s.commands().EnableMouse(true);
  backend().PushClick(23 + 12 - 1, 11);  // a click on the Notes field
  EXPECT_EQ(s.Run(), cmd::kNestedField);
}

TEST_F(EntryScreenTest, RefusesTooManyFields) {
  EntryScreenOptions o;
  o.colours = DistinctColours();
  EntryScreen s(display(), o);
  for (int i = 0; i < EntryScreen::kMaxFields; ++i) ASSERT_EQ(s.AddField({}), i);
  EXPECT_EQ(s.Status(), 0);
  EXPECT_EQ(s.AddField({}), -1);
  EXPECT_EQ(s.Status(), kit_status::kTooManyFields);
  EXPECT_EQ(s.Run(), cmd::kKitEnded);
}

}  // namespace
}  // namespace vorn::kit
