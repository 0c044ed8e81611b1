/*
 * Tests the dialog controls against a scripted headless terminal: keys and actions are queued on
 * the backend, Dialog::Run consumes them, and the tests then read back control state and screen
 * cells. Each colour role is drawn with its own attribute, so the attribute found at a cell tells
 * which role drew it. The fixture owns one dialog at a time, and focus, text and values carry over
 * between repeated Run calls on that dialog, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless_fixture.h"
#include "kit/dialog.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;
using testing::DistinctControlColours;

// Expected attribute for a role of the dialog colours: the tests read role r as 0x10 + r, so a
// wrong attribute shows which role was used instead.
constexpr uint8_t Role(int r) { return static_cast<uint8_t>(0x10 + r); }
// Same idea for the control colours, which the tests read at 0xA0 + r.
constexpr uint8_t Ctl(int r) { return static_cast<uint8_t>(0xA0 + r); }

class ControlsTest : public testing::HeadlessTest {
 protected:
  // A dialog whose interior starts at screen (11, 5): interior (c, r) is
  // screen (c + 10, r + 4).
  Dialog& NewDialog() {
    DialogOptions o;
    o.left = 11;
    o.top = 5;
    o.right = 60;
    o.bottom = 20;
    o.title = "[ Test ]";
    o.colours = DistinctColours();
    o.controls = DistinctControlColours();
    // The fixture keeps ownership, so the returned reference stays valid until the next NewDialog
    // or the end of the test.
    dialog_ = std::make_unique<Dialog>(display(), o);
    return *dialog_;
  }
  // Keys must be queued before Run, since Run reads its input from the backend's script.
  int RunWith(std::initializer_list<KeyCode> keys) {
    backend().PushKeys(keys);
    return dialog_->Run();
  }
  std::unique_ptr<Dialog> dialog_;
};

// ApplyPicture returns the character as stored, or -1 when it is refused. A position past the end
// of the picture uses its last character: "#X!" at position 7 upper-cases like '!', so 'b' gives
// 'B'. '!' leaves digits alone, '#' and '9' take digits only, and even 'X' refuses the control
// character 0x07.
TEST(TextFieldPicture, EachPositionFollowsItsPictureCharacter) {
  struct Case {
    const char* picture;
    int pos;
    char in;
    int out;
  } cases[] = {
      {"!", 0, 'a', 'A'},  {"!", 5, 'z', 'Z'},  {"!", 0, '1', '1'}, {"X", 0, 'a', 'a'},
      {"#", 0, '7', '7'},  {"#", 0, 'a', -1},   {"9", 2, '-', -1},  {"#X!", 0, 'a', -1},
      {"#X!", 1, 'a', 'a'}, {"#X!", 2, 'a', 'A'}, {"#X!", 7, 'b', 'B'}, {"X", 0, '\x07', -1},
  };
  for (const Case& c : cases) {
    // The message names the failing case, because a loop of EXPECTs would otherwise report only
    // the line.
    EXPECT_EQ(TextField::ApplyPicture(c.picture, c.pos, static_cast<uint8_t>(c.in)), c.out)
        << c.picture << " pos " << c.pos << " '" << c.in << "'";
  }
}

// Fields and clusters cover their prompt or label too (clicks and fitting
// go by these bounds); a numeric field is never wider than 18 digits.
TEST(ControlBounds, TakeInTheirPromptOrLabel) {
  // Worked bounds: the prompt starts at column 2 and the 10-cell field at column 9, so the text
  // field spans columns 2 to 9 + 10 - 1 = 18 on row 3.
  TextFieldOptions text;
  text.prompt = "&Name:";
  text.prompt_row = 3;
  text.prompt_col = 2;
  text.row = 3;
  text.col = 9;
  text.width = 10;
  NumericFieldOptions number;
  number.prompt = "&Lines per page";
  number.prompt_row = 1;
  number.prompt_col = 2;
  number.row = 2;
  number.col = 4;
  // Asks for 30 cells, but the cap at 18 digits gives right = 4 + 18 - 1 = 21, wider than the
  // prompt "Lines per page", which ends at column 15.
  number.width = 30;
  CheckBoxesOptions boxes;
  // The shown label "Show these files:" is 17 cells from column 2, ending at 18, which is wider
  // than "[ ] Alpha" at columns 4 to 12; the cluster spans rows 1 to 3.
  boxes.label = "&Show these files:";
  boxes.label_row = 1;
  boxes.label_col = 2;
  boxes.row = 2;
  boxes.col = 4;
  boxes.items = {"&Alpha", "&Be"};
  RadioButtonsOptions radio;
  radio.row = 5;
  radio.col = 3;
  // With no label, the widest item "( ) Two words" is 13 cells from column 3, giving right 15 over
  // rows 5 and 6.
  radio.items = {"&One", "T&wo words"};
  const TextField text_field(text);
  const NumericField number_field(number);
  const CheckBoxes box_cluster(boxes);
  const RadioButtons radio_cluster(radio);
  const struct {
    const Control* control;
    Rect bounds;
  } cases[] = {
      {&text_field, {2, 3, 18, 3}},
      {&number_field, {2, 1, 21, 2}},
      {&box_cluster, {2, 1, 18, 3}},
      {&radio_cluster, {3, 5, 15, 6}},
  };
  for (const auto& c : cases) {
    // The rectangle is compared as a vector so a failure prints all four edges; the streamed value
    // is the case index.
    const Rect r = c.control->Bounds();
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{c.bounds.left, c.bounds.top, c.bounds.right, c.bounds.bottom}))
        << &c - cases;
  }
}

TEST_F(ControlsTest, TextFieldDrawsPromptAndFieldAndScrollsLongText) {
  Dialog& d = NewDialog();
  TextFieldOptions o;
  o.prompt = "&Wild Card Mask";
  o.prompt_row = 1;
  o.prompt_col = 2;
  o.row = 2;
  o.col = 2;
  o.width = 6;
  o.max_length = 12;
  // The '!' picture upper-cases every position, including the initial text.
  o.picture = "!";
  o.text = "abc*.zip";
  TextField* field = d.AddTextField(o);
  d.AddButton({"O&K", 10, 2, 8, cmd::kAccept, true});
  EXPECT_EQ(field->Text(), "ABC*.ZIP");  // initial text forced through the picture
  backend().PushAction([&](HeadlessBackend&) {
    // Queued ahead of any key, this action sees the dialog as first drawn. Interior (2, 1) is
    // screen (12, 5), and the '&' is not drawn, so the prompt takes 14 cells.
    EXPECT_EQ(Text(12, 5, 14), "Wild Card Mask");
    EXPECT_EQ(AttrAt(12, 5), Ctl(dialog_role::kTitleHighlight));  // W
    EXPECT_EQ(AttrAt(13, 5), Role(role::kSelectedPrompt));
    // The 8-character text does not fit in 6 cells with the cursor after it, so the view starts at
    // the fourth character and the cursor cell at 12 + 5 = 17 is blank.
    EXPECT_EQ(Text(12, 6, 6), "*.ZIP ");  // cursor after the end, tail shown
    EXPECT_EQ(AttrAt(12, 6), Role(role::kSelectedField));
    EXPECT_TRUE(screen().CursorShown());
    EXPECT_EQ(screen().CursorCol(), 17);
  });
  // Home then 'x' inserts an upper-cased X at the start, and Tab moves the focus to the button, so
  // prompt and field go back to their unselected roles.
  backend().PushKeys({keys::kHome, CharKey('x'), keys::kTab});
  backend().PushAction([&](HeadlessBackend&) {
    EXPECT_EQ(AttrAt(13, 5), Role(role::kPrompt));
    EXPECT_EQ(AttrAt(12, 6), Role(role::kField));
    EXPECT_FALSE(screen().CursorShown());  // a button has the focus
  });
  backend().PushKey(keys::kEsc);
  EXPECT_EQ(d.Run(), cmd::kCancel);
  // Esc still leaves the edited text in the field; 9 characters is within max_length 12.
  EXPECT_EQ(field->Text(), "XABC*.ZIP");
}

TEST_F(ControlsTest, NumericFieldTakesDigitsAndAMinusOnlyWhereAllowed) {
  Dialog& d = NewDialog();
  NumericFieldOptions o;
  o.row = 1;
  o.col = 1;
  o.width = 4;
  o.min = -50;
  o.max = 50;
  o.value = 0;
  NumericField* field = d.AddNumericField(o);
  // Backspace removes the initial 0, 'x' is refused, and '-' is accepted at the start because min
  // is negative, so the field reads -4.
  EXPECT_EQ(RunWith({keys::kBackspace, CharKey('4'), CharKey('x'), keys::kHome, CharKey('-'),
                     keys::kEnter}),
            cmd::kAccept);
  EXPECT_EQ(field->Value(), -4);
  field->SetValue(12345);  // does not fit in four digits: cleared
  EXPECT_EQ(field->Value(), 0);

  NumericFieldOptions positive = o;
  positive.min = 0;
  positive.row = 2;
  NumericField* count = d.AddNumericField(positive);
  // Tab moves from the first field to the new one; with min 0 the '-' is refused, leaving 7.
  EXPECT_EQ(RunWith({keys::kTab, keys::kBackspace, CharKey('-'), CharKey('7'), keys::kEnter}),
            cmd::kAccept);
  EXPECT_EQ(count->Value(), 7);
  EXPECT_TRUE(count->InRange());
}

TEST_F(ControlsTest, CheckBoxesToggleWithSpaceHotLettersAndDrawTheirMarks) {
  Dialog& d = NewDialog();
  CheckBoxesOptions o;
  o.label = "&Options";
  o.label_row = 1;
  o.label_col = 2;
  o.row = 2;
  o.col = 2;
  // Both captions take 17 cells; the trailing spaces in the second pad it to the same width as the
  // first.
  o.items = {"Request Disk &Load", "&Add Disk Letter  "};
  o.checked = {true};
  CheckBoxes* boxes = d.AddCheckBoxes(o);
  d.AddButton({"&Ok", 6, 2, 8, cmd::kAccept, true});
  d.Draw();
  EXPECT_EQ(Text(12, 6, 24), "[■] Request Disk Load   ");
  EXPECT_EQ(Text(12, 7, 24), "[ ] Add Disk Letter     ");
  EXPECT_EQ(AttrAt(12, 6), Ctl(dialog_role::kCluster));
  // Column 29 is 12 + 4 for the box and mark + 13 for "Request Disk ".
  EXPECT_EQ(AttrAt(29, 6), Ctl(dialog_role::kTitleHighlight));  // L of Load
  backend().PushAction([&](HeadlessBackend&) {
    // At the start the focus is on item 0 of the cluster, so the two rows show the selected-item
    // and highlighted-cluster roles.
    EXPECT_EQ(AttrAt(12, 6), Ctl(dialog_role::kSelectedClusterItem));
    EXPECT_EQ(AttrAt(12, 7), Ctl(dialog_role::kHighlightedCluster));
  });
  // Down, Space ticks "Add"; plain 'l' (the cluster takes no letters)
  // toggles "Load" off; Up at the first box is not taken: focus moves on.
  EXPECT_EQ(RunWith({keys::kDown, CharKey(' '), CharKey('l'), keys::kUp, keys::kEnter}),
            cmd::kAccept);
  EXPECT_FALSE(boxes->Checked(0));
  EXPECT_TRUE(boxes->Checked(1));
  // The focus stays on the button after Run returns, which the next run starts from.
  EXPECT_EQ(d.Focused(), d.ControlAt(1));
  EXPECT_EQ(Text(12, 6, 4), "[ ] ");
  EXPECT_EQ(Text(12, 7, 4), "[■] ");
  // From the button, Alt+item letter reaches into the cluster.
  EXPECT_EQ(RunWith({AltLetter('L'), keys::kEsc}), cmd::kCancel);
  EXPECT_TRUE(boxes->Checked(0));
  EXPECT_EQ(d.Focused(), d.ControlAt(0));
}

TEST_F(ControlsTest, RadioButtonsKeepExactlyOneChoice) {
  Dialog& d = NewDialog();
  RadioButtonsOptions o;
  o.label = "&Destination";
  o.label_row = 1;
  o.label_col = 2;
  o.row = 2;
  o.col = 2;
  o.items = {"LPT&1", "LPT&2", "LPT&3", "&PRN", "&Disk File"};
  o.value = 4;
  RadioButtons* radio = d.AddRadioButtons(o);
  d.Draw();
  // Item i is drawn on screen row 6 + i, so Disk File, value 4, is on row 10.
  EXPECT_EQ(Text(12, 10, 14), "(•) Disk File ");
  EXPECT_EQ(Text(12, 6, 9), "( ) LPT1 ");
  // From value 4, two Ups select index 2 (LPT3); '2' then picks LPT2 at index 1, and after Home,
  // 'p' picks PRN at index 3.
  EXPECT_EQ(RunWith({keys::kUp, keys::kUp, keys::kEnter}), cmd::kAccept);
  EXPECT_EQ(radio->Value(), 2);
  EXPECT_EQ(RunWith({CharKey('2'), keys::kEnter}), cmd::kAccept);
  EXPECT_EQ(radio->Value(), 1);
  EXPECT_EQ(RunWith({keys::kHome, CharKey('p'), keys::kEnter}), cmd::kAccept);
  EXPECT_EQ(radio->Value(), 3);
  EXPECT_EQ(Text(12, 6, 4), "( ) ");
  EXPECT_EQ(Text(12, 9, 4), "(•) ");
  radio->SetValue(99);
  // The out-of-range index leaves the choice on the last item, index 4, rather than on the earlier
  // 3.
  EXPECT_EQ(radio->Value(), 4);
}

// A field protected while the dialog runs (by its event hook) is drawn in
// the protected colour and skipped; unprotected again, it can be entered.
TEST_F(ControlsTest, ProtectedFieldLooksLockedAndIsSkipped) {
  Dialog& d = NewDialog();
  // Prompt and field follow: the field starts at interior (8, 3), which is screen (18, 7), and its
  // prompt at (12, 7).
  CheckBoxes* lock = d.AddCheckBoxes({"", 0, 0, 1, 2, {"&Lock"}, {false}});
  TextField* name = d.AddTextField({"&Name ", 3, 2, 3, 8, 10, 10, "X", "abc"});
  d.AddButton({"&Ok", 5, 2, 8, cmd::kAccept});
  // The hook runs after events inside Run, so checking Lock protects the field before the next key
  // is read.
  d.SetEventHook([&](Dialog&, int) { name->SetProtected(lock->Checked(0)); });
  d.Draw();
  EXPECT_EQ(AttrAt(18, 7), Role(role::kField));
  backend().PushKey(CharKey(' '));  // checks Lock
  backend().PushAction([&](HeadlessBackend& b) {
    EXPECT_EQ(b.LastScreen().AttrAt(18, 7), Role(role::kProtected));
    EXPECT_EQ(b.LastScreen().AttrAt(12, 7), Role(role::kProtected));
  });
  backend().PushKeys({keys::kTab, keys::kEnter});  // Tab goes past the field to Ok
  EXPECT_EQ(d.Run(), cmd::kAccept);
  EXPECT_EQ(name->Text(), "abc");
  // Shift-Tab from Ok also passes the protected field and reaches Lock; Space unchecks it, the
  // hook unprotects the field, and Tab can then enter it, where 'd' goes after the existing text.
  EXPECT_EQ(RunWith({keys::kShiftTab, CharKey(' '), keys::kTab, CharKey('d'), keys::kEnter}),
            cmd::kAccept);
  EXPECT_EQ(name->Text(), "abcd");
}

TEST_F(ControlsTest, DefaultAndProtectedButtonsAndTheirCommands) {
  Dialog& d = NewDialog();
  d.AddButton({"&Save", 2, 5, 8, 202});
  PushButton* ok = d.AddButton({"&Ok", 2, 25, 8, cmd::kAccept, true});
  PushButton* help = d.AddButton({"Help", 2, 35, 8, 31});
  help->SetProtected(true);
  d.Draw();
  // Interior column 25 is screen column 35 (Ok), and column 35 is screen column 45 (the protected
  // Help).
  EXPECT_EQ(AttrAt(35, 6), Ctl(dialog_role::kDefaultButton));
  EXPECT_EQ(AttrAt(45, 6), Ctl(dialog_role::kProtectedButton));
  EXPECT_TRUE(ok->IsDefault());
  // Enter on a focused button presses it, not the default one.
  EXPECT_EQ(RunWith({keys::kEnter}), 202);
  EXPECT_EQ(RunWith({CharKey('h'), CharKey('o')}), cmd::kAccept);  // "Help" has no hot letter
  // The previous run left the focus on Ok; Tab passes the protected Help and wraps round to Save.
  EXPECT_EQ(RunWith({keys::kTab, keys::kEnter}), 202);  // from Ok, Tab skips the protected one
}

TEST_F(ControlsTest, LabelHotLetterFocusesTheControlAfterIt) {
  Dialog& d = NewDialog();
  d.AddButton({"&Ok", 12, 2, 8, cmd::kAccept, true});
  Label* label = d.AddLabel({"&Names", 2, 2});
  TextFieldOptions o;
  o.row = 3;
  o.col = 2;
  o.width = 10;
  o.max_length = 10;
  TextField* names = d.AddTextField(o);
  d.AddLabel({"centred", 5, 0, true});
  d.Draw();
  EXPECT_EQ(label->Bounds().left, 2);
  // The interior is 50 cells wide, so "centred" (7 cells) gets (50 - 7) / 2 = 21 spaces before it
  // and 22 after.
  EXPECT_EQ(Text(11, 9, 50), std::string(21, ' ') + "centred" + std::string(22, ' '));
  // The first 'n' is a hot letter, since the focused button takes no letters, and moves to the
  // field after the label; the second 'n' is typed, kept in lower case because the field has no
  // picture.
  EXPECT_EQ(RunWith({CharKey('n'), CharKey('n'), keys::kEnter}), cmd::kAccept);
  EXPECT_EQ(names->Text(), "n");
}

}  // namespace
}  // namespace vorn::kit
