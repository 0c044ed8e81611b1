/*
 * Tests whole-dialog behaviour: frame and golden layout, focus movement, how a key is routed
 * between the focused control, hot letters, the default button and added command keys, the help
 * and event hooks, mouse clicks, the failed-layout status and restoring the screen. RequestBox
 * builds centred labels and Yes/No buttons; CatalogForm builds two picture text fields, a framed
 * check-box cluster, two buttons and three command keys. RunWith queues keys on the headless
 * backend before Run reads them, and a dialog keeps its focus and values between runs.
 */
#include "kit/dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "headless_fixture.h"

namespace vorn::kit {
namespace {

using testing::DistinctColours;
using testing::DistinctControlColours;

// Expected attributes for the control roles, read as 0xA0 + role under the distinct control
// colours.
constexpr uint8_t kButtonAttr = 0xA0 + dialog_role::kButton;
constexpr uint8_t kFocusedButton = 0xA0 + dialog_role::kHighlightedButton;
constexpr uint8_t kHotAttr = 0xA0 + dialog_role::kTitleHighlight;
constexpr uint8_t kShadowAttr = 0xA0 + dialog_role::kButtonShadow;

class DialogTest : public testing::HeadlessTest {
 protected:
  DialogOptions Options(int left, int top, int right, int bottom, const char* title) {
    DialogOptions o;
    o.left = left;
    o.top = top;
    o.right = right;
    o.bottom = bottom;
    o.title = title;
    o.colours = DistinctColours();
    o.controls = DistinctControlColours();
    return o;
  }

  // The request box: four centred lines and Yes/No buttons.
  std::unique_ptr<Dialog> RequestBox() {
    // Interior columns 35 to 70 are 36 cells wide, and the frame is drawn one cell outside, at
    // columns 34 and 71 and rows 9 and 18.
    auto d = std::make_unique<Dialog>(display(), Options(35, 10, 70, 17, " Request Box "));
    const char* lines[] = {"Catalog files are", "damaged.", "", "Rebuild them?"};
    // Label rows 2 to 5 land on screen rows 11 to 14; the empty string leaves row 13 blank.
    for (int i = 0; i < 4; ++i) d->AddLabel({lines[i], i + 2, 1, true});
    d->AddButton({"&Yes", 7, 6, 8, cmd::kAccept});
    d->AddButton({"&No", 7, 22, 8, cmd::kCancel});
    return d;
  }

  // A form with two fields, a framed check-box cluster and two buttons.
  struct Form {
    std::unique_ptr<Dialog> dialog;
    TextField* volume;
    TextField* category;
    CheckBoxes* expand;
    PushButton* start;
  };
  // Interior (c, r) is screen (c + 9, r + 3); the Start button at (40, 8) covers screen columns 49
  // to 56 on row 11.
  Form CatalogForm() {
    Form f;
    f.dialog = std::make_unique<Dialog>(display(), Options(10, 4, 70, 22, "[ Catalog ]"));
    TextFieldOptions volume;
    volume.prompt = "&Volume Name: ";
    volume.prompt_row = 2;
    volume.prompt_col = 3;
    volume.row = 2;
    volume.col = 16;
    volume.width = 13;
    volume.max_length = 12;
    volume.picture = "!";
    volume.help_index = 1;
    f.volume = f.dialog->AddTextField(volume);
    TextFieldOptions category = volume;
    category.prompt = "&Category: ";
    category.prompt_row = category.row = 6;
    category.col = 13;
    category.width = 9;
    category.max_length = 8;
    category.picture = "X";
    category.help_index = 3;
    f.category = f.dialog->AddTextField(category);
    f.dialog->AddFrame(2, 9, 28, 19);
    CheckBoxesOptions expand;
    expand.label = "&Expand";
    expand.label_row = 9;
    expand.label_col = 4;
    expand.row = 10;
    expand.col = 4;
    expand.items = {"&ARC", "&DWC", "L&BR", "&ZIP", "Z&OO"};
    expand.checked = {true, false, true, true, false};
    expand.help_index = 4;
    f.expand = f.dialog->AddCheckBoxes(expand);
    // The last argument is the help index that the help hook receives when the button gets the
    // focus.
    f.start = f.dialog->AddButton({"&Start", 8, 40, 8, cmd::kAccept, true, 5});
    f.dialog->AddButton({"Cancel", 12, 40, 8, cmd::kCancel, false, 6});
    f.dialog->commands().AddKey(keys::kAltX, 201);
    f.dialog->commands().AddKey(keys::kAltA, 205);
    f.dialog->commands().AddKey(keys::kF5, 215);
    return f;
  }

  int RunWith(Dialog& d, std::initializer_list<KeyCode> keys) {
    backend().PushKeys(keys);
    return d.Run();
  }
};

TEST_F(DialogTest, RequestBoxGoldenScreen) {
  auto d = RequestBox();
  ASSERT_EQ(d->Status(), 0);
  d->Draw();
  // The 13-cell title sits in the 36-cell top border with (36 - 13) / 2 = 11 rules before it and
  // 12 after.
  EXPECT_EQ(Text(34, 9, 38), "╔═══════════ Request Box ════════════╗");
  // "Catalog files are" takes 17 cells: 9 spaces before it and 10 after fill the 36.
  EXPECT_EQ(Text(34, 11, 38), "║         Catalog files are          ║");
  EXPECT_EQ(Text(35, 12, 36), "              damaged.              ");
  EXPECT_EQ(Text(35, 14, 36), "           Rebuild them?            ");
  // Buttons: caption centred in 8 cells, a half-block shadow right and below.
  EXPECT_EQ(Text(40, 16, 9), "  Yes   ▄");
  EXPECT_EQ(Text(41, 17, 8), "▀▀▀▀▀▀▀▀");
  EXPECT_EQ(Text(56, 16, 9), "   No   ▄");
  EXPECT_EQ(AttrAt(56, 16), kButtonAttr);
  EXPECT_EQ(AttrAt(59, 16), kHotAttr);  // N
  EXPECT_EQ(AttrAt(64, 16), kShadowAttr);
  EXPECT_EQ(Text(34, 18, 38), "╚════════════════════════════════════╝");
}

TEST_F(DialogTest, RequestBoxKeys) {
  struct Case {
    std::vector<KeyCode> keys;
    int result;
  } cases[] = {
      {{keys::kEsc}, cmd::kCancel},
      {{keys::kEnter}, cmd::kAccept},  // the focused button (Yes)
      {{keys::kTab, keys::kEnter}, cmd::kCancel},
      {{keys::kRight, CharKey(' ')}, cmd::kCancel},
      {{keys::kTab, keys::kTab, keys::kEnter}, cmd::kAccept},  // Tab wraps round
      {{keys::kShiftTab, keys::kEnter}, cmd::kCancel},
      {{CharKey('n')}, cmd::kCancel},  // buttons do not take letters: hot key
      {{AltLetter('Y')}, cmd::kAccept},
      {{CharKey('q'), CharKey('N')}, cmd::kCancel},
  };
  for (const Case& c : cases) {
    // Each case builds a fresh box, so the focus always starts on Yes.
    auto d = RequestBox();
    for (const KeyCode k : c.keys) backend().PushKey(k);
    EXPECT_EQ(d->Run(), c.result) << c.keys.size() << " keys, first " << c.keys[0];
  }
}

TEST_F(DialogTest, FocusedButtonAndMarksFollowTab) {
  auto d = RequestBox();
  backend().PushAction([&](HeadlessBackend&) {
    EXPECT_EQ(AttrAt(40, 16), kFocusedButton);
    EXPECT_EQ(AttrAt(56, 16), kButtonAttr);
    // The focus marks are drawn on the frame at each end of the focused button's row.
    EXPECT_EQ(Text(34, 16, 1), "►");
    EXPECT_EQ(Text(71, 16, 1), "◄");
  });
  backend().PushKey(keys::kTab);
  backend().PushAction([&](HeadlessBackend&) {
    EXPECT_EQ(AttrAt(40, 16), kButtonAttr);
    EXPECT_EQ(AttrAt(56, 16), kFocusedButton);
  });
  backend().PushKey(keys::kEsc);
  EXPECT_EQ(d->Run(), cmd::kCancel);
}

TEST_F(DialogTest, StatusIsNonZeroWhenAControlDoesNotFit) {
  auto d = RequestBox();
  EXPECT_EQ(d->Status(), 0);
  // Column 30 plus 8 cells runs past the 36-cell interior, so adding the button sets the status.
  d->AddButton({"&OK", 7, 30, 8, cmd::kAccept});  // runs past column 36
  EXPECT_EQ(d->Status(), kit_status::kControlOutside);
  EXPECT_EQ(d->Run(), cmd::kKitEnded);  // a dialog that failed does not run

  // Right edge 85 is past the 80 columns of the screen.
  Dialog off_screen(display(), Options(70, 10, 85, 12, "x"));
  EXPECT_NE(off_screen.Status(), 0);
  Dialog frame(display(), Options(10, 4, 30, 10, "x"));
  // The frame reaches column 25 in a dialog whose interior is only 21 cells wide.
  frame.AddFrame(2, 3, 25, 5);
  EXPECT_NE(frame.Status(), 0);
}

TEST_F(DialogTest, FormKeysGoToTheFocusedFieldFirst) {
  Form f = CatalogForm();
  ASSERT_EQ(f.dialog->Status(), 0);
  // The '!' picture stores the text as DISK1; Backspace at the end then leaves DISK, and cx is
  // added upper-cased.
  f.volume->SetText("disk1");
  // Letters typed in a text field are text, not hot keys; Enter presses the
  // default button from anywhere.
  EXPECT_EQ(RunWith(*f.dialog, {keys::kBackspace, CharKey('c'), CharKey('x'), keys::kEnter}),
            cmd::kAccept);
  EXPECT_EQ(f.volume->Text(), "DISKCX");
  // Alt-letter moves to a control from inside a field.
  EXPECT_EQ(RunWith(*f.dialog, {AltLetter('C'), CharKey('t'), CharKey('x'), keys::kF5}), 215);
  EXPECT_EQ(f.category->Text(), "tx");
  EXPECT_EQ(RunWith(*f.dialog, {keys::kAltX}), 201);
  // Alt-A gives the added command 205 even though ARC has hot letter A, so the command key is
  // matched first.
  EXPECT_EQ(RunWith(*f.dialog, {keys::kAltA}), 205);
}

TEST_F(DialogTest, PlainLettersAreHotKeysWhereTheFocusDoesNotTakeThem) {
  Form f = CatalogForm();
  // Tab twice: onto the check boxes; 'z' toggles ZIP there, 'c' moves to
  // the Category field, where the next 'c' is typed.
  EXPECT_EQ(RunWith(*f.dialog, {keys::kTab, keys::kTab, CharKey('z'), CharKey('c'), CharKey('c'),
                                keys::kEsc}),
            cmd::kCancel);
  EXPECT_FALSE(f.expand->Checked(3));
  EXPECT_EQ(f.category->Text(), "c");
}

TEST_F(DialogTest, FocusedClusterTakesItsOwnHotLettersBeforeEarlierControls) {
  // "&Printer" and "&PRN" share their hot letter, as in the printer dialog.
  Dialog d(display(), Options(10, 4, 60, 16, "x"));
  TextFieldOptions printer;
  printer.prompt = "&Printer";
  printer.prompt_row = 1;
  printer.prompt_col = 2;
  printer.row = 2;
  printer.col = 2;
  printer.width = 14;
  printer.max_length = 14;
  TextField* field = d.AddTextField(printer);
  RadioButtonsOptions where;
  where.label = "&Destination";
  where.label_row = 1;
  where.label_col = 20;
  where.row = 2;
  where.col = 20;
  where.items = {"LPT&1", "&PRN", "&Disk File"};
  RadioButtons* destination = d.AddRadioButtons(where);
  ASSERT_EQ(d.Status(), 0);

  // From the radio buttons, 'p' selects PRN, index 1, rather than moving to the earlier Printer
  // field.
  EXPECT_EQ(RunWith(d, {keys::kTab, CharKey('p'), keys::kEsc}), cmd::kCancel);
  EXPECT_EQ(destination->Value(), 1);
  EXPECT_EQ(d.Focused(), destination);
  EXPECT_EQ(field->Text(), "");
  // Alt-P still reaches the first control with the letter, where a plain
  // letter is text again.
  EXPECT_EQ(RunWith(d, {AltLetter('P'), CharKey('p'), keys::kEsc}), cmd::kCancel);
  EXPECT_EQ(d.Focused(), field);
  EXPECT_EQ(field->Text(), "p");
  EXPECT_EQ(destination->Value(), 1);
}

TEST_F(DialogTest, HooksSeeEveryEventAndEveryFocusChange) {
  Form f = CatalogForm();
  std::vector<int> help;
  std::vector<int> events;
  f.dialog->SetHelpHook([&](int index) { help.push_back(index); });
  f.dialog->SetEventHook([&](Dialog& d, int command) {
    events.push_back(command);
    // Protection is set only after the focus has reached the cluster, so the second Tab could
    // still enter Category.
    if (command == cmd::kNextField && d.Focused() == f.expand) f.category->SetProtected(true);
  });
  // The hook protects Category once the focus reaches the check boxes, so
  // Shift-Tab from there skips it.
  EXPECT_EQ(RunWith(*f.dialog, {keys::kTab, keys::kTab, keys::kShiftTab, CharKey('a'),
                                keys::kEsc}),
            cmd::kCancel);
  // The help hook gets each focused control's help index, starting with Volume's when the run
  // begins: 1, 3 and 4 on the way down, then 1 when Shift-Tab passes the protected Category.
  EXPECT_EQ(help, (std::vector<int>{1, 3, 4, 1}));
  EXPECT_EQ(events, (std::vector<int>{cmd::kNextField, cmd::kNextField, cmd::kPrevField,
                                      cmd::kNone}));
  // The '!' picture upper-cases the typed letter.
  EXPECT_EQ(f.volume->Text(), "A");
}

TEST_F(DialogTest, ClicksFocusAndPressWhenTheMouseIsTaken) {
  Form f = CatalogForm();
  backend().PushClick(14, 14);  // ignored: mouse not enabled
  backend().PushKey(keys::kEsc);
  EXPECT_EQ(f.dialog->Run(), cmd::kCancel);
  EXPECT_FALSE(f.expand->Checked(1));

  f.dialog->commands().EnableMouse(true);
  // Screen (14, 14) is interior (5, 11): the DWC box on the second cluster row.
  backend().PushClick(14, 14);  // DWC box: row 11, interior column 5
  backend().PushClick(5, 5);    // on the frame: nothing
  backend().PushClick(52, 15);  // Cancel
  EXPECT_EQ(f.dialog->Run(), cmd::kCancel);
  EXPECT_TRUE(f.expand->Checked(1));
  // The click on Cancel leaves the focus on that button.
  EXPECT_EQ(f.dialog->Focused(), f.dialog->ControlAt(4));
  backend().PushClick(52, 11);  // Start
  EXPECT_EQ(f.dialog->Run(), cmd::kAccept);
}

TEST_F(DialogTest, HideRestoresTheScreenUnderTheDialog) {
  // Every cell is set to the same character and attribute, so any cell left over from the dialog
  // shows as a difference.
  screen().Fill(1, 1, 80, 25, 176, 0x1E);
  const Screen before = screen();
  {
    // The form lives only in this block; leaving it destroys the dialog, after which every row
    // must match the copy.
    Form f = CatalogForm();
    EXPECT_EQ(RunWith(*f.dialog, {keys::kEsc}), cmd::kCancel);
    EXPECT_NE(screen().RowBytes(10), before.RowBytes(10));
  }
  for (int r = 1; r <= 25; ++r) {
    ASSERT_EQ(screen().RowBytes(r), before.RowBytes(r)) << r;
    ASSERT_EQ(AttrAt(40, r), 0x1E) << r;
  }
  EXPECT_FALSE(screen().CursorShown());
}

TEST_F(DialogTest, OutOfRangeNumberKeepsTheFocusAndRefusesAccept) {
  Dialog d(display(), Options(10, 5, 50, 12, "[ Layout ]"));
  NumericFieldOptions lines;
  lines.prompt = "Nr &Lines: ";
  lines.prompt_row = lines.row = 1;
  lines.prompt_col = 3;
  lines.col = 15;
  lines.width = 3;
  lines.min = 0;
  lines.max = 255;
  lines.value = 66;
  NumericField* field = d.AddNumericField(lines);
  d.AddButton({"&Ok", 5, 5, 8, cmd::kAccept, true});
  std::vector<int> errors;
  d.commands().SetErrorHook([&](int code, const std::string&) { errors.push_back(code); });
  // 300 is out of range: Tab and Enter are refused; after a fix Enter accepts.
  EXPECT_EQ(RunWith(d, {keys::kBackspace, keys::kBackspace, CharKey('3'), CharKey('0'),
                        CharKey('0'), keys::kTab, keys::kEnter, keys::kBackspace, keys::kEnter}),
            cmd::kAccept);
  EXPECT_EQ(field->Value(), 30);
  EXPECT_EQ(errors, (std::vector<int>{kit_error::kOutOfRange, kit_error::kOutOfRange}));
  // Esc leaves whatever the field holds.
  EXPECT_EQ(RunWith(d, {CharKey('9'), keys::kEsc}), cmd::kCancel);
  EXPECT_EQ(field->Value(), 309);
}

}  // namespace
}  // namespace vorn::kit
