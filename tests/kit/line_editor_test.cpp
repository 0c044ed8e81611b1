/*
 * Runs LineEditor on the headless display with queued keys and checks its text, cursor index and
 * drawn field. Run edits until Enter, Esc, an added command key or the end of the script. Esc and
 * the end of input restore the text held when Run began, while Enter and added keys keep the
 * edits. Draw scrolls the text sideways to keep the cursor inside the field, and a filter and the
 * maximum length decide which typed characters are taken.
 */
#include "kit/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "headless_fixture.h"

namespace vorn::kit {
namespace {

class LineEditorTest : public testing::HeadlessTest {};

TEST_F(LineEditorTest, EditingKeys) {
  // In the cases below, Ins switches to overwrite and a full text refuses new characters.
  // Ctrl-Left and Ctrl-Right stop at word starts: from the end of "one two  three", Ctrl-Left
  // gives 9 and then 4.
  struct Case {
    const char* start;
    int max;
    std::vector<KeyCode> keys;
    const char* text;
    int cursor;
  } cases[] = {
      {"", 10, {CharKey('a'), CharKey('b')}, "ab", 2},
      {"abc", 10, {keys::kHome, CharKey('x')}, "xabc", 1},
      {"abc", 10, {keys::kLeft, keys::kBackspace}, "ac", 1},
      {"abc", 10, {keys::kHome, keys::kBackspace}, "abc", 0},
      {"abc", 10, {keys::kHome, keys::kDel, keys::kEnd, keys::kDel}, "bc", 2},
      {"abc", 10, {keys::kHome, keys::kIns, CharKey('X'), CharKey('Y')}, "XYc", 2},
      {"ab", 10, {keys::kIns, CharKey('c'), CharKey('d')}, "abcd", 4},  // overwrite at end appends
      {"abc", 3, {CharKey('d')}, "abc", 3},                             // full
      {"abc", 3, {keys::kHome, CharKey('z')}, "abc", 0},
      {"one two  three", 20, {keys::kCtrlLeft}, "one two  three", 9},
      {"one two  three", 20, {keys::kCtrlLeft, keys::kCtrlLeft}, "one two  three", 4},
      {"one two  three", 20, {keys::kHome, keys::kCtrlRight}, "one two  three", 4},
      {"one two  three", 20, {keys::kHome, keys::kCtrlRight, keys::kCtrlRight}, "one two  three", 9},
      {"ab", 10, {keys::kRight, keys::kRight, CharKey('c')}, "abc", 3},
  };
  // Each case makes its own editor. The action captures it and the case by reference and runs
  // before the final Enter, so Cursor is read while Run is still active.
  for (const Case& c : cases) {
    LineEditor editor(c.max);
    editor.SetText(c.start);
    for (const KeyCode k : c.keys) backend().PushKey(k);
    backend().PushAction([&](HeadlessBackend&) {
      EXPECT_EQ(editor.Cursor(), c.cursor) << c.start << " -> " << c.text;
    });
    backend().PushKey(keys::kEnter);
    EXPECT_EQ(editor.Run(display(), 10, 5, 20, 0x1E), cmd::kAccept);
    EXPECT_EQ(editor.Text(), c.text) << "from '" << c.start << "'";
  }
}

TEST_F(LineEditorTest, EscRestoresTheOriginalTextAfterEdits) {
  LineEditor editor(12);
  editor.SetText("CATALOG");
  backend().PushKeys({keys::kBackspace, keys::kBackspace, CharKey('x'), keys::kHome, keys::kDel,
                      keys::kEsc});
  // Esc cancels and restores "CATALOG" despite the edits.
  EXPECT_EQ(editor.Run(display(), 1, 1, 12, 0x07), cmd::kCancel);
  EXPECT_EQ(editor.Text(), "CATALOG");
  // The field is redrawn with the restored text padded to width 12, and the cursor is hidden once
  // Run returns.
  EXPECT_EQ(Text(1, 1, 12), "CATALOG     ");
  EXPECT_FALSE(screen().CursorShown());
}

TEST_F(LineEditorTest, LongTextScrollsInsideTheField) {
  LineEditor editor(20);
  editor.SetText("ABCDEFGHIJ");
  // The brackets frame the field's columns 2 to 6, so any write outside the field would overwrite
  // them.
  screen().WriteText(1, 3, "[", 0x07);
  screen().WriteText(7, 3, "]", 0x07);
  // While editing: after Run starts the cursor is at the end, so the tail shows.
  backend().PushAction([&](HeadlessBackend&) {
    // With the cursor at index 10, the field shows text from index 6 on, so the cursor sits on the
    // blank last cell, column 2 + 4 = 6.
    EXPECT_EQ(Text(1, 3, 7), "[GHIJ ]");
    EXPECT_EQ(screen().CursorCol(), 6);
    EXPECT_TRUE(screen().CursorShown());
  });
  backend().PushKey(keys::kHome);
  backend().PushAction([&](HeadlessBackend&) {
    EXPECT_EQ(Text(1, 3, 7), "[ABCDE]");
    EXPECT_EQ(screen().CursorCol(), 2);
  });
  backend().PushKeys({keys::kRight, keys::kRight, keys::kRight, keys::kRight, keys::kRight,
                      keys::kRight});
  // Six Rights put the cursor at index 6; the view starts at index 2, so the cursor is on column 2
  // + 4 = 6.
  backend().PushAction([&](HeadlessBackend&) {
    EXPECT_EQ(Text(1, 3, 7), "[CDEFG]");  // scrolled just enough to show the cursor
    EXPECT_EQ(screen().CursorCol(), 6);
  });
  backend().PushKey(keys::kEnter);
  EXPECT_EQ(editor.Run(display(), 2, 3, 5, 0x70), cmd::kAccept);
  EXPECT_EQ(AttrAt(2, 3), 0x70);
  EXPECT_EQ(AttrAt(7, 3), 0x07);  // nothing written past the field
}

// A text as long as its maximum fills a field of that width: the cursor at
// its end stays on the last character and nothing scrolls out of sight.
TEST_F(LineEditorTest, FullTextStaysInItsField) {
  // The cursor index is 3, but it is drawn at column 4 = 2 + 2, on the last character, at both
  // widths.
  for (int width : {3, 5}) {
    LineEditor editor(3);
    editor.SetText("254");
    editor.Draw(screen(), 2, 3, width, 0x70, true);
    EXPECT_EQ(Text(2, 3, width), std::string("254") + std::string(width - 3, ' '));
    EXPECT_EQ(screen().CursorCol(), 4);
    EXPECT_EQ(editor.Cursor(), 3);
  }
  LineEditor editor(6);
  editor.SetText("ABCDEF");
  // Six characters in four cells: the view starts at index 2, and the cursor is drawn on the last
  // cell, column 5.
  editor.Draw(screen(), 2, 3, 4, 0x70, true);
  EXPECT_EQ(Text(2, 3, 4), "CDEF");
  EXPECT_EQ(screen().CursorCol(), 5);
}

TEST_F(LineEditorTest, AddedKeysEndTheRunAndKeepTheText) {
  LineEditor editor(8);
  // Alt-X now ends Run with command 201.
  editor.commands().AddKey(keys::kAltX, 201);
  backend().PushKeys({CharKey('h'), CharKey('i'), keys::kAltX});
  EXPECT_EQ(editor.Run(display(), 1, 1, 8, 0x07), 201);
  EXPECT_EQ(editor.Text(), "hi");
}

TEST_F(LineEditorTest, EndOfInputIsKitEndedAndRestores) {
  LineEditor editor(8);
  editor.SetText("keep");
  backend().PushKeys({keys::kBackspace});
  // The script ends before any closing key, so Run returns kKitEnded and the text from before the
  // Backspace.
  EXPECT_EQ(editor.Run(display(), 1, 1, 8, 0x07), cmd::kKitEnded);
  EXPECT_EQ(editor.Text(), "keep");
}

TEST_F(LineEditorTest, FilterDecidesWhatTypedCharactersBecome) {
  LineEditor editor(8);
  // The filter returns -1 to refuse a character, which rings the bell, or else the byte to insert.
  // Here lower-case letters become upper case and digits are refused.
  editor.SetFilter([](int, uint8_t ch) {
    if (ch >= '0' && ch <= '9') return -1;
    return (ch >= 'a' && ch <= 'z') ? ch - 32 : static_cast<int>(ch);
  });
  backend().PushText("a1b-");
  backend().PushKey(keys::kEnter);
  editor.Run(display(), 1, 1, 8, 0x07);
  EXPECT_EQ(editor.Text(), "AB-");
  EXPECT_EQ(backend().BellCount(), 1);  // the refused digit
}

TEST_F(LineEditorTest, SetTextCutsToTheMaximumLength) {
  // SetText cuts the text to the maximum and puts the cursor at its end; an editor with a zero
  // maximum takes no character.
  LineEditor editor(4);
  editor.SetText("abcdefgh");
  EXPECT_EQ(editor.Text(), "abcd");
  EXPECT_EQ(editor.Cursor(), 4);
  LineEditor none(0);
  EXPECT_FALSE(none.HandleChar('a'));
  EXPECT_EQ(none.Text(), "");
}

}  // namespace
}  // namespace vorn::kit
