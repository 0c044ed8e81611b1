/*
 * Tests the message forms on a headless display: messages and prompts on the bottom row, the
 * notice window, the message box, the line input box, the request and error boxes, the component
 * and engine error reports, and the fatal out-of-memory exit. Each test queues keys, clicks and
 * Then checks, and a check runs against the screen while the form waits for the input after it.
 * Several tests first fill the screen with character 176 (the same byte as '\xB0') so that what a
 * form covers, and what it puts back when it closes, can be seen.
 */
#include "kit/message_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/keys.h"
#include "shell_test_support.h"

namespace vorn::shell {
namespace {

using kit::BoxLines;
using kit::Screen;
using testing::HeadlessDisplayTest;

class MessageFormsTest : public HeadlessDisplayTest {
 protected:
  uint8_t StatusLineAttr() {
    // The attribute the bottom row falls back to when a message is shown without one of its own.
    return forms().colours().main_screen.Attr(kit::role::kStatusLine, true);
  }
  uint8_t WindowText() {
    return forms().colours().request_window.Attr(kit::role::kText, true);
  }
};

TEST_F(MessageFormsTest, BottomRowMessageFillsTheLastRowAndEmptyTextClearsIt) {
  screen().Clear('x', 0x07);
  forms().ShowBottomMessage("Reading drive A:", 0x4E);
  // The message is padded to the full width: 16 characters plus 64 spaces make 80.
  EXPECT_EQ(Text(1, 25, 80), "Reading drive A:" + std::string(64, ' '));
  EXPECT_EQ(screen().AttrAt(80, 25), 0x4E);
  EXPECT_EQ(screen().At(1, 24).ch, 'x');
  forms().ShowBottomMessage("");
  EXPECT_EQ(Text(1, 25, 80), std::string(80, ' '));
  EXPECT_EQ(screen().AttrAt(1, 25), StatusLineAttr());

  // After the terminal and the display grow to 50 rows, the bottom message moves to row 50.
  backend().SetTerminalSize(80, 50);  // the taller screen: still its last row
  display().SetRows(50);
  forms().ShowBottomMessage("tall");
  EXPECT_EQ(Text(1, 50, 4), "tall");
}

TEST_F(MessageFormsTest, KeyPromptIgnoresTypeAheadAndUpperCases) {
  // Type-ahead queued before the prompt is discarded; 'x' is not among the allowed letters and is
  // skipped, and 'b' comes back upper-cased.
  backend().PushTypeAhead(kit::CharKey('a'));
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(25, 1, 16), "Drive (A/B/Esc) "); });
  Char('x');
  Char('b');
  EXPECT_EQ(forms().KeyPrompt("Drive (A/B/Esc)", "AB"), 'B');
  // Once answered, the prompt row is cleared.
  EXPECT_EQ(Text(1, 25, 80), std::string(80, ' '));
}

TEST_F(MessageFormsTest, YesNoPromptTakesOnlyYAndNInEitherCase) {
  struct Case {
    std::string keys;
    bool result;
  } cases[] = {{"y", true}, {"Y", true}, {"n", false}, {"q\x1bzy", true}, {"ab N", false}};
  for (const Case& c : cases) {
    Then([](Screen& s) { EXPECT_EQ(s.RowBytes(25, 1, 19), "Rebuild it?? (Y/N) "); });
    for (char ch : c.keys) {
      if (ch == '\x1b') Key(kit::keys::kEsc);
      else Char(ch);
    }
    EXPECT_EQ(forms().YesNoPrompt("Rebuild it??"), c.result) << c.keys;
  }
}

TEST_F(MessageFormsTest, NoticeWindowStaysUntilRemovedAndRestoresTheScreen) {
  screen().Clear(176, 0x1F);
  // The notice's text area spans columns 20 to 60 on row 5, with its frame one cell outside; row 3
  // is still the fill.
  forms().ShowNotice("Reading directories...");
  EXPECT_EQ(Text(20, 5, 22), "Reading directories...");
  EXPECT_EQ(screen().AttrAt(20, 5), WindowText());
  EXPECT_EQ(screen().At(60, 5).ch, ' ');      // text area reaches column 60
  EXPECT_NE(screen().At(19, 5).ch, 176);      // frame left of it
  EXPECT_NE(screen().At(61, 5).ch, 176);      // and right of it
  EXPECT_EQ(screen().At(20, 3).ch, 176);
  // A second notice replaces the first rather than stacking on it.
  forms().ShowNotice("second");  // one message window at a time
  EXPECT_EQ(Text(20, 5, 7), "second ");
  forms().RemoveNotice();
  // Rows 3 to 8 show only the fill again, so the whole window, frame included, was put back.
  for (int row = 3; row <= 8; ++row) EXPECT_EQ(Text(1, row, 80), std::string(80, '\xB0'));
  forms().RemoveNotice();  // none shown: nothing happens
  EXPECT_EQ(screen().At(20, 5).ch, 176);
}

TEST_F(MessageFormsTest, MessageBoxFitsItsTextAndReturnsTheKey) {
  screen().Clear(176, 0x1F);
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(5, 20, 14), "Disk not ready");
    EXPECT_EQ(s.At(36, 5).ch, ' ');   // area ends at column 14 + 22 = 36
    EXPECT_NE(s.At(37, 5).ch, ' ');   // frame
    EXPECT_NE(s.At(37, 5).ch, 176);
    EXPECT_EQ(s.At(40, 5).ch, 176);
  });
  Key(kit::keys::kEsc);
  // Esc ends the box, and the key code it returns is checked as a number; the row is restored
  // afterwards.
  EXPECT_EQ(forms().MessageBox("Disk not ready"), 283);
  EXPECT_EQ(Text(1, 5, 80), std::string(80, '\xB0'));

  Key(kit::keys::kF5);
  EXPECT_EQ(forms().MessageBox(""), kit::keys::kF5);  // empty text: only waits
  EXPECT_EQ(Text(1, 5, 80), std::string(80, '\xB0'));

  // Seventy characters are cut to the 60 columns from 20 to 79, with the frame at column 80.
  const std::string long_text(70, 'L');  // longer than the screen allows
  Then([](Screen& s) {
    EXPECT_EQ(s.RowBytes(5, 20, 60), std::string(60, 'L'));
    EXPECT_NE(s.At(80, 5).ch, 'L');  // the frame
  });
  Key(kit::keys::kEnter);
  EXPECT_EQ(forms().MessageBox(long_text), kit::keys::kEnter);

  // A click with button 1 answers as Enter, and a click with button 2 answers as Esc.
  backend().PushClick(30, 12, 1);
  EXPECT_EQ(forms().MessageBox("click"), kit::keys::kEnter);
  backend().PushClick(30, 12, 2);
  EXPECT_EQ(forms().MessageBox("click"), kit::keys::kEsc);
}

TEST_F(MessageFormsTest, LineInputBoxAcceptsEditsOrRestoresTheText) {
  const uint8_t header = forms().colours().request_window.Attr(kit::role::kHeader, true);
  std::string text = "CATALOG";
  Then([header](Screen& s) {
    EXPECT_EQ(s.RowBytes(5, 20, 14), "Catalog name: ");
    EXPECT_EQ(s.AttrAt(20, 5), header);
    EXPECT_EQ(s.RowBytes(6, 20, 8), "CATALOG ");
  });
  // Two Backspaces turn "CATALOG" into "CATAL", and X makes "CATALX"; Enter stores the edit and
  // returns true.
  Key(kit::keys::kBackspace);
  Key(kit::keys::kBackspace);
  Char('X');
  Key(kit::keys::kEnter);
  EXPECT_TRUE(forms().LineInputBox("Catalog name: ", &text, 8));
  EXPECT_EQ(text, "CATALX");

  // Home, Z and Del edit only the field; Esc returns false and leaves the text as it was.
  Key(kit::keys::kHome);
  Char('Z');
  Key(kit::keys::kDel);
  Key(kit::keys::kEsc);
  EXPECT_FALSE(forms().LineInputBox("Catalog name: ", &text, 8));
  EXPECT_EQ(text, "CATALX");
}

TEST_F(MessageFormsTest, LineInputFieldIsAtMostSixteenWideAndScrolls) {
  // 33 characters against a 16-cell field at columns 20 to 35: with the cursor at the end the
  // field shows the tail, and '!' is appended there.
  std::string text(30, 'a');
  text += "END";
  Then([](Screen& s) {
    // The cursor sits at the end: the field shows the text's tail.
    EXPECT_NE(s.RowBytes(6, 20, 16).find("END"), std::string::npos);
    EXPECT_EQ(s.RowBytes(6, 36, 1), " ");  // nothing beyond 16 cells
  });
  Char('!');
  Key(kit::keys::kEnter);
  EXPECT_TRUE(forms().LineInputBox("Path:", &text, 40));
  EXPECT_EQ(text, std::string(30, 'a') + "END!");
}

TEST_F(MessageFormsTest, RequestBoxGeometryAndAnswers) {
  BoxLines lines{"Index file", "defective.", "Rebuild it?", ""};
  Then([](Screen& s) {
    const std::string top = s.RowBytes(9, 34, 38);
    EXPECT_NE(top.find(" Request Box "), std::string::npos) << top;
    // Lines are centred in 36 columns: "Index file" has 10 characters, with 13 spaces on each
    // side.
    EXPECT_EQ(s.RowBytes(11, 35, 36), std::string(13, ' ') + "Index file" + std::string(13, ' '));
    EXPECT_EQ(s.RowBytes(13, 47, 11), "Rebuild it?");
    EXPECT_NE(s.RowBytes(16, 40, 8).find("Yes"), std::string::npos);
    EXPECT_NE(s.RowBytes(16, 56, 8).find("No"), std::string::npos);
  });
  // Esc gives false, Enter gives true, 'n' gives false and Alt-Y gives true; once the box has
  // closed, its lines are gone from the screen.
  Key(kit::keys::kEsc);
  EXPECT_FALSE(forms().RequestBox(lines));
  Key(kit::keys::kEnter);
  EXPECT_TRUE(forms().RequestBox(lines));
  Char('n');
  EXPECT_FALSE(forms().RequestBox(lines));
  Key(kit::AltLetter('Y'));
  EXPECT_TRUE(forms().RequestBox(lines));
  EXPECT_EQ(Text(35, 11, 10), std::string(10, ' '));  // taken off the screen
}

TEST_F(MessageFormsTest, ErrorBoxHasOnlyOk) {
  BoxLines lines{" Error Initializing Help Line.. ", "Probably insufficient", "memory",
                 "Aborting..."};
  Then([](Screen& s) {
    // The box still carries an " Error " title and has an OK button but no No button; Enter
    // returns true and Esc returns false.
    EXPECT_NE(s.RowBytes(9, 34, 38).find(" Error "), std::string::npos);
    EXPECT_EQ(s.RowBytes(14, 47, 11), "Aborting...");
    EXPECT_NE(s.RowBytes(16, 48, 8).find("OK"), std::string::npos);
    EXPECT_EQ(s.RowBytes(16, 56, 8).find("No"), std::string::npos);
  });
  Key(kit::keys::kEnter);
  EXPECT_TRUE(forms().ErrorBox(lines));
  Key(kit::keys::kEsc);
  EXPECT_FALSE(forms().ErrorBox(lines));
}

// A global, so the captureless lambda handed to SetEngineErrorSource can read it.
int last_engine_error = 0;

TEST_F(MessageFormsTest, ComponentErrorPicksTheBoxAndKeepsTheBottomRow) {
  last_engine_error = 10230;
  forms().SetEngineErrorSource([] { return last_engine_error; });
  forms().ShowBottomMessage("F8 Print  Del Remove");
  struct Case {
    int code;
    const char* text;
    const char* shown;
  } cases[] = {{6002, "ignored", "IsamError: 10230"},
               {42, "Record is locked", "Record is locked"},
               {77, "", "Unknown error: 77"}};
  for (const Case& c : cases) {
    const std::string shown = c.shown;
    Then([shown](Screen& s) { EXPECT_EQ(s.RowBytes(5, 20, shown.size()), shown); });
    Key(kit::keys::kEsc);
    forms().ComponentError(c.code, c.text);
    // Each box leaves the bottom-row message in place.
    EXPECT_EQ(Text(1, 25, 20), "F8 Print  Del Remove");
  }
  // Uninstalls the source so the lambda is not left behind after the test.
  forms().SetEngineErrorSource(nullptr);
}

TEST_F(MessageFormsTest, EngineErrorBoxNamesTheNumber) {
  Then([](Screen& s) { EXPECT_EQ(s.RowBytes(5, 20, 16), "IsamError: 9903 "); });
  Key(kit::keys::kEnter);
  forms().EngineErrorBox(9903);
}

TEST_F(MessageFormsTest, FatalErrorEndsWithExitCodeOne) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(forms().FatalOutOfMemory(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace vorn::shell
