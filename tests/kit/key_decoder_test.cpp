/*
 * Checks DecodeKeyChars, which turns the front of a run of characters into one key code plus the
 * count of characters it used. It also checks the capability-name table and the key-code helpers.
 * DecodeAll calls the decoder repeatedly and drops kNone results, so each test compares every key
 * a whole input yields. The inputs cover escapes, control and printable characters, escape
 * sequences, and swallowed mouse reports or unknown sequences.
 */
#include "kit/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorn::kit {
namespace {

// Every key the decoder makes of a run of available characters.
std::vector<KeyCode> DecodeAll(std::u32string_view in) {
  std::vector<KeyCode> out;
  while (!in.empty()) {
    const DecodedKey d = DecodeKeyChars(in);
    EXPECT_GE(d.used, 1u);
    // A zero count would never shrink the input; the expectation above fails, and the loop stops
    // here.
    if (d.used == 0) break;
    // Consumed characters that make no key, such as NUL or a swallowed sequence, add nothing to
    // the output.
    if (d.key != keys::kNone) out.push_back(d.key);
    in.remove_prefix(d.used);
  }
  return out;
}

using Keys = std::vector<KeyCode>;

TEST(KeyDecoderTest, EscapeAndAltLetters) {
  EXPECT_EQ(DecodeAll(U"\x1b"), Keys{keys::kEsc});
  // Two escapes give two Esc keys, not Alt-Esc.
  EXPECT_EQ(DecodeAll(U"\x1b\x1b"), (Keys{keys::kEsc, keys::kEsc}));
  EXPECT_EQ(DecodeAll(U"\x1bx"), Keys{keys::kAltX});
  EXPECT_EQ(DecodeAll(U"\x1b" U"a\x1br\x1b" U"d"),
            (Keys{keys::kAltA, keys::kAltR, keys::kAltD}));
  // Alt letters ignore case.
  EXPECT_EQ(DecodeAll(U"\x1bX"), Keys{keys::kAltX});
  EXPECT_EQ(DecodeAll(U"\x1bO"), Keys{AltLetter('O')});  // not an SS3 prefix alone
  EXPECT_EQ(DecodeAll(U"\x1b" U"1"), Keys{0x7800});
  // An escape followed by a control character stays a separate Esc.
  EXPECT_EQ(DecodeAll(U"\x1b\r"), (Keys{keys::kEsc, keys::kEnter}));
}

TEST(KeyDecoderTest, ControlCharacters) {
  // Line feed decodes as Ctrl-Enter, and both DEL and BS decode as Backspace.
  EXPECT_EQ(DecodeAll(U"\r\n\t\x7f\x08"),
            (Keys{keys::kEnter, keys::kCtrlEnter, keys::kTab, keys::kBackspace,
                  keys::kBackspace}));
  EXPECT_EQ(DecodeAll(U"\x0b\x04"), (Keys{0x250B, 0x2004}));
  // A lone NUL is consumed without giving a key.
  EXPECT_EQ(DecodeAll(std::u32string_view(U"\0", 1)), Keys{});
}

TEST(KeyDecoderTest, PrintableAndNonAsciiCharacters) {
  EXPECT_EQ(DecodeAll(U"a Z9"), (Keys{0x1E61, 0x3920, 0x2C5A, 0x0A39}));
  EXPECT_EQ(DecodeAll(U"\u00E9\u00F1"), (Keys{0x0082, 0x00A4}));  // é ñ through CP437
  EXPECT_EQ(DecodeAll(U"\u20AC\u263A"), Keys{});  // no byte; a control glyph
}

TEST(KeyDecoderTest, SequencesTheTerminalLibraryDidNotKnow) {
  const struct {
    std::u32string in;
    Keys keys;
  } cases[] = {
      {U"\x1bOA\x1bOD", {keys::kUp, keys::kLeft}},
      {U"\x1b[B\x1b[C", {keys::kDown, keys::kRight}},
      {U"\x1bOM", {keys::kEnter}},  // keypad Enter
      {U"\x1b[1;5D\x1b[1;5C", {keys::kCtrlLeft, keys::kCtrlRight}},
      {U"\x1b[1;5H\x1b[1;5F", {keys::kCtrlHome, keys::kCtrlEnd}},
      {U"\x1b[5;5~\x1b[6;5~", {keys::kCtrlPgUp, keys::kCtrlPgDn}},
      {U"\x1b[1~\x1b[4~\x1b[2~\x1b[3~", {keys::kHome, keys::kEnd, keys::kIns, keys::kDel}},
      {U"\x1b[15~\x1b[19~\x1b[21~", {keys::kF5, keys::kF8, keys::kF10}},
      {U"\x1bOP\x1b[1;2P", {keys::kF1, 0x5400}},  // F1, Shift-F1
      {U"\x1b[15;5~\x1b[15;3~", {0x6200, 0x6C00}},  // Ctrl-F5, Alt-F5
      {U"\x1b[Z", {keys::kShiftTab}},
      {U"\x1b[99~x", {CharKey('x')}},             // unknown: swallowed whole
      {U"\x1b[<0;10;5Mx", {CharKey('x')}},        // SGR mouse report
      {U"\x1b[M #!x", {CharKey('x')}},            // X10 mouse report
      {U"\x1b[1;5", {}},                          // cut off: nothing leaks out
      {U"\x1b[12\rq", {keys::kEnter, CharKey('q')}},
  };
  // In the last case the carriage return ends the unfinished sequence, which is dropped, and then
  // decodes as Enter itself.
  for (const auto& c : cases) {
    // The message names the failing case by its index in the array.
    EXPECT_EQ(DecodeAll(c.in), c.keys) << "case " << (&c - cases);
  }
}

TEST(KeyDecoderTest, CapabilityNames) {
  EXPECT_EQ(KeyForCapability("kf5"), keys::kF5);
  EXPECT_EQ(KeyForCapability("kLFT5"), keys::kCtrlLeft);
  EXPECT_EQ(KeyForCapability("kNXT5"), keys::kCtrlPgDn);
  EXPECT_EQ(KeyForCapability("kcbt"), keys::kShiftTab);
  EXPECT_EQ(KeyForCapability("kbs"), keys::kBackspace);
  EXPECT_EQ(KeyForCapability("kf13"), 0x5400);  // Shift-F1
  EXPECT_EQ(KeyForCapability("nonsense"), keys::kNone);
  int known = 0;
  // The capability list ends at an empty name; each name in the list must map to a key.
  for (const std::string_view* cap = KnownKeyCapabilities(); !cap->empty(); ++cap, ++known) {
    EXPECT_NE(KeyForCapability(*cap), keys::kNone) << *cap;
  }
  EXPECT_GT(known, 0);
}

TEST(KeysTest, LetterAndCharacterCodes) {
  EXPECT_EQ(AltLetter('x'), keys::kAltX);
  EXPECT_EQ(AltLetter('A'), keys::kAltA);
  // Only letters have Alt codes.
  EXPECT_EQ(AltLetter('1'), keys::kNone);
  EXPECT_EQ(AltLetterOf(keys::kAltR), 'R');
  EXPECT_EQ(AltLetterOf(CharKey('r')), 0);
  EXPECT_EQ(AltLetterOf(keys::kF5), 0);
  // AltLetterOf returns the upper-case letter, so every letter survives the round trip.
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(AltLetterOf(AltLetter(c)), c);
  // Carriage return and escape map onto the Enter and Esc key codes.
  EXPECT_EQ(CharKey('\r'), keys::kEnter);
  EXPECT_EQ(CharKey(27), keys::kEsc);
  EXPECT_EQ(CharKey('/'), 0x352F);
  EXPECT_EQ(CharKey('?'), 0x353F);
  EXPECT_EQ(CharKey(0x82), 0x0082);
  // The low byte of a key code is its character and the high byte its scan code.
  EXPECT_EQ(KeyChar(0x1C0D), 13);
  EXPECT_EQ(KeyScan(0x1C0D), 0x1C);
}

}  // namespace
}  // namespace vorn::kit
