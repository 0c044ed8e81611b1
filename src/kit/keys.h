// DOS key codes: 16-bit, scan code in the high byte, character in the low byte.
#pragma once

#include <cstdint>

namespace vorn::kit {

using KeyCode = uint16_t;

namespace keys {
constexpr KeyCode kNone = 0;
constexpr KeyCode kEsc = 0x011B;
constexpr KeyCode kEnter = 0x1C0D;
constexpr KeyCode kCtrlEnter = 0x1C0A;
constexpr KeyCode kTab = 0x0F09;
constexpr KeyCode kShiftTab = 0x0F00;
constexpr KeyCode kBackspace = 0x0E08;
constexpr KeyCode kUp = 0x4800;
constexpr KeyCode kDown = 0x5000;
constexpr KeyCode kLeft = 0x4B00;
constexpr KeyCode kRight = 0x4D00;
constexpr KeyCode kHome = 0x4700;
constexpr KeyCode kEnd = 0x4F00;
constexpr KeyCode kPgUp = 0x4900;
constexpr KeyCode kPgDn = 0x5100;
constexpr KeyCode kIns = 0x5200;
constexpr KeyCode kDel = 0x5300;
constexpr KeyCode kCtrlLeft = 0x7300;
constexpr KeyCode kCtrlRight = 0x7400;
constexpr KeyCode kCtrlHome = 0x7700;
constexpr KeyCode kCtrlEnd = 0x7500;
constexpr KeyCode kCtrlPgUp = 0x8400;
constexpr KeyCode kCtrlPgDn = 0x7600;
constexpr KeyCode kF1 = 0x3B00;
constexpr KeyCode kF2 = 0x3C00;
constexpr KeyCode kF3 = 0x3D00;
constexpr KeyCode kF4 = 0x3E00;
constexpr KeyCode kF5 = 0x3F00;
constexpr KeyCode kF6 = 0x4000;
constexpr KeyCode kF7 = 0x4100;
constexpr KeyCode kF8 = 0x4200;
constexpr KeyCode kF9 = 0x4300;
constexpr KeyCode kF10 = 0x4400;
constexpr KeyCode kAltA = 0x1E00;
constexpr KeyCode kAltD = 0x2000;
constexpr KeyCode kAltR = 0x1300;
constexpr KeyCode kAltX = 0x2D00;
}  // namespace keys

// Scan code of a letter key A..Z (for Alt-letter and plain letters).
uint8_t LetterScanCode(char letter);
// Alt plus a letter: the letter's scan code in the high byte, 0 low.
KeyCode AltLetter(char letter);
// The key code a plain printable CP437 character produces.
KeyCode CharKey(uint8_t ch);
// The character byte of a key code (low byte).
inline uint8_t KeyChar(KeyCode k) { return static_cast<uint8_t>(k & 0xFF); }
inline uint8_t KeyScan(KeyCode k) { return static_cast<uint8_t>(k >> 8); }
// For Alt-letter key codes, the letter (upper case); 0 otherwise.
char AltLetterOf(KeyCode k);

}  // namespace vorn::kit
