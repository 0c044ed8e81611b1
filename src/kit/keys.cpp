/*
 * Builds 16-bit key codes from characters and letters, with the scan code in the high byte and the
 * character in the low byte. Two tables supply the scan codes: one indexed by letter and one by
 * printable ASCII. CharKey fills both bytes, AltLetter fills only the high byte, and AltLetterOf
 * reverses AltLetter by searching the letter table.
 */
#include "kit/keys.h"

#include <array>

#include "base/text.h"

namespace vorn::kit {
namespace {

// Scan codes of the letter keys A..Z on the PC keyboard.
constexpr std::array<uint8_t, 26> kLetterScans = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// Scan codes of the printable ASCII characters 0x20..0x7E (US layout);
// letters are filled in from kLetterScans.
constexpr std::array<uint8_t, 95> kPrintableScans = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // @A-O
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // P-Z[\]^_
    0x29, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // `a-o
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1A, 0x2B, 0x1B, 0x29,  // p-z{|}~
};

}  // namespace

uint8_t LetterScanCode(char letter) {
  const char up = base::AsciiUpper(letter);
  // Anything that is not a letter after upper-casing gets scan 0, so AltLetter then returns 0,
  // which equals keys::kNone.
  if (up < 'A' || up > 'Z') return 0;
  return kLetterScans[up - 'A'];
}

KeyCode AltLetter(char letter) {
  return static_cast<KeyCode>(LetterScanCode(letter) << 8);
}

KeyCode CharKey(uint8_t ch) {
  switch (ch) {
    case 8: return keys::kBackspace;
    case 9: return keys::kTab;
    case 10: return keys::kCtrlEnter;
    case 13: return keys::kEnter;
    case 27: return keys::kEsc;
    default: break;
  }
  uint8_t scan = 0;
  // Bytes 1..26 are Ctrl-letters and reuse the letter scans: ch 3 gives kLetterScans[2] in the
  // high byte and 3 in the low byte. The switch above takes 8, 9, 10, 13 and 27 first. Bytes 0,
  // 28..31 and 0x7F up keep scan 0 and only their character.
  if (ch >= 1 && ch <= 26) {
    scan = kLetterScans[ch - 1];  // Ctrl-letter
  } else if (ch >= 0x20 && ch <= 0x7E) {
    const char c = static_cast<char>(ch);
    // Letters read the letter table because their kPrintableScans entries are 0; other printable
    // characters read index ch - 0x20.
    scan = LetterScanCode(c) != 0 ? LetterScanCode(c) : kPrintableScans[ch - 0x20];
  }
  return static_cast<KeyCode>(scan << 8 | ch);
}

char AltLetterOf(KeyCode k) {
  // A nonzero character byte marks a typed character rather than an Alt key.
  if (KeyChar(k) != 0) return 0;
  for (int i = 0; i < 26; ++i) {
    if (kLetterScans[i] == KeyScan(k)) return static_cast<char>('A' + i);
  }
  return 0;
}

}  // namespace vorn::kit
