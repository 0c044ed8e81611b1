#include "kit/key_decoder.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "base/cp437.h"

namespace vorn::kit {
namespace {

constexpr char32_t kEscChar = 27;

// DOS codes of the function keys F1..F10 plain, with Shift, Ctrl and Alt.
constexpr KeyCode FunctionKey(int n, int modifier_set) {
  // modifier_set: 0 plain (0x3B..0x44), 1 Shift (0x54..), 2 Ctrl (0x5E..),
  // 3 Alt (0x68..).
  constexpr std::array<int, 4> kBase = {0x3B, 0x54, 0x5E, 0x68};
  return static_cast<KeyCode>((kBase[modifier_set] + n - 1) << 8);
}

// Modifiers of an xterm-style parameter (1 + bit sum: 1 Shift, 2 Alt, 4 Ctrl).
struct Modifiers {
  bool shift = false, alt = false, ctrl = false;
};

Modifiers ModifiersOf(int param) {
  Modifiers m;
  if (param < 2) return m;
  const int bits = param - 1;
  m.shift = bits & 1;
  m.alt = bits & 2;
  m.ctrl = bits & 4;
  return m;
}

int FunctionModifierSet(const Modifiers& m) {
  if (m.alt) return 3;
  if (m.ctrl) return 2;
  if (m.shift) return 1;
  return 0;
}

// Cursor-block keys and their Ctrl forms (DOS has no Shift forms).
struct CursorKey {
  KeyCode plain;
  KeyCode ctrl;
};

KeyCode Cursor(const CursorKey& k, const Modifiers& m) { return m.ctrl ? k.ctrl : k.plain; }

constexpr CursorKey kUpKey{keys::kUp, 0x8D00};
constexpr CursorKey kDownKey{keys::kDown, 0x9100};
constexpr CursorKey kRightKey{keys::kRight, keys::kCtrlRight};
constexpr CursorKey kLeftKey{keys::kLeft, keys::kCtrlLeft};
constexpr CursorKey kHomeKey{keys::kHome, keys::kCtrlHome};
constexpr CursorKey kEndKey{keys::kEnd, keys::kCtrlEnd};
constexpr CursorKey kInsKey{keys::kIns, 0x9200};
constexpr CursorKey kDelKey{keys::kDel, 0x9300};
constexpr CursorKey kPgUpKey{keys::kPgUp, keys::kCtrlPgUp};
constexpr CursorKey kPgDnKey{keys::kPgDn, keys::kCtrlPgDn};

// The key of a final letter shared by CSI and SS3 forms (arrows, Home,
// End, F1-F4); kNone when the letter is not one of them.
KeyCode LetterFinal(char32_t final_byte, const Modifiers& m) {
  switch (final_byte) {
    case 'A': return Cursor(kUpKey, m);
    case 'B': return Cursor(kDownKey, m);
    case 'C': return Cursor(kRightKey, m);
    case 'D': return Cursor(kLeftKey, m);
    case 'H': return Cursor(kHomeKey, m);
    case 'F': return Cursor(kEndKey, m);
    case 'P': case 'Q': case 'R': case 'S':
      return FunctionKey(static_cast<int>(final_byte - 'P') + 1, FunctionModifierSet(m));
    default: return keys::kNone;
  }
}

// ESC [ n ~ forms (vt220 editing keys and function keys).
KeyCode TildeKey(int n, const Modifiers& m) {
  switch (n) {
    case 1: case 7: return Cursor(kHomeKey, m);
    case 2: return Cursor(kInsKey, m);
    case 3: return Cursor(kDelKey, m);
    case 4: case 8: return Cursor(kEndKey, m);
    case 5: return Cursor(kPgUpKey, m);
    case 6: return Cursor(kPgDnKey, m);
    default: break;
  }
  const int set = FunctionModifierSet(m);
  if (n >= 11 && n <= 15) return FunctionKey(n - 10, set);
  if (n >= 17 && n <= 21) return FunctionKey(n - 11, set);
  if (n == 23 || n == 24) return static_cast<KeyCode>((0x85 + n - 23) << 8);  // F11, F12
  return keys::kNone;
}

// SS3 forms: keypad keys in application mode, then the letter finals.
KeyCode Ss3Key(char32_t final_byte) {
  if (final_byte == 'M') return keys::kEnter;
  if (final_byte >= 'p' && final_byte <= 'y') {
    return CharKey(static_cast<uint8_t>('0' + (final_byte - 'p')));
  }
  switch (final_byte) {
    case 'j': return CharKey('*');
    case 'k': return CharKey('+');
    case 'm': return CharKey('-');
    case 'n': return CharKey('.');
    case 'o': return CharKey('/');
    case 'X': return CharKey('=');
    default: return LetterFinal(final_byte, Modifiers{});
  }
}

// Numbers of a CSI parameter string "n;m", missing ones as 0 (at most 2).
void ParseParams(std::u32string_view params, int* first, int* second) {
  int* target = first;
  *first = *second = 0;
  for (char32_t c : params) {
    if (c == ';') {
      if (target == second) return;
      target = second;
    } else if (c >= '0' && c <= '9') {
      *target = std::min(*target * 10 + static_cast<int>(c - '0'), 1000);
    }
  }
}

KeyCode CsiKey(std::u32string_view params, char32_t final_byte) {
  int first = 0, second = 0;
  ParseParams(params, &first, &second);
  // A private marker ('<', '=', '>', '?') means a report, not a key.
  if (!params.empty() && params[0] >= '<' && params[0] <= '?') return keys::kNone;
  if (final_byte == '~') return TildeKey(first, ModifiersOf(second));
  if (final_byte == 'Z') return keys::kShiftTab;
  return LetterFinal(final_byte, ModifiersOf(second));
}

// ESC [ or ESC O followed by at least one more character.
DecodedKey DecodeSequence(std::u32string_view in) {
  const bool csi = in[1] == '[';
  size_t i = 2;
  while (i < in.size() && in[i] >= 0x20 && in[i] <= 0x3F) ++i;  // params, intermediates
  if (i >= in.size()) return {keys::kNone, in.size()};           // cut off: swallow
  const char32_t final_byte = in[i];
  if (final_byte < 0x40 || final_byte > 0x7E) return {keys::kNone, i};  // broken: drop prefix
  size_t used = i + 1;
  if (!csi) return {Ss3Key(final_byte), used};
  const std::u32string_view params = in.substr(2, i - 2);
  // X10 mouse report: ESC [ M and three bytes of button and position.
  if (final_byte == 'M' && params.empty()) return {keys::kNone, std::min(in.size(), used + 3)};
  return {CsiKey(params, final_byte), used};
}

KeyCode AltKeyOf(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return AltLetter(static_cast<char>(c));
  if (c >= '1' && c <= '9') return static_cast<KeyCode>((0x78 + (c - '1')) << 8);
  if (c == '0') return 0x8100;
  return keys::kNone;
}

DecodedKey DecodeEscape(std::u32string_view in) {
  if (in.size() == 1 || in[1] == kEscChar) return {keys::kEsc, 1};
  if ((in[1] == '[' || in[1] == 'O') && in.size() > 2) return DecodeSequence(in);
  const KeyCode alt = AltKeyOf(in[1]);
  if (alt != keys::kNone) return {alt, 2};
  return {keys::kEsc, 1};  // the next character comes as a key of its own
}

KeyCode CharacterKey(char32_t c) {
  if (c == 0x7F) return keys::kBackspace;
  if (c < 0x20) return c == 0 ? keys::kNone : CharKey(static_cast<uint8_t>(c));
  if (c < 0x7F) return CharKey(static_cast<uint8_t>(c));
  const int b = base::UnicodeToCp437(c);
  // Glyphs of control bytes would read as control keys: ignore them.
  if (b < 0x20 || b == 0x7F) return keys::kNone;
  return CharKey(static_cast<uint8_t>(b));
}

struct CapabilityKey {
  std::string_view name;
  KeyCode key;
};

// terminfo key capabilities and the DOS key each stands for. The numbered
// function keys follow the xterm scheme: kf13-kf24 Shift, kf25-kf36 Ctrl,
// kf49-kf60 Alt; the modified cursor keys use 2 Shift, 3 Alt, 5 Ctrl.
constexpr CapabilityKey kCapabilities[] = {
    {"kcuu1", keys::kUp},     {"kcud1", keys::kDown},    {"kcub1", keys::kLeft},
    {"kcuf1", keys::kRight},  {"khome", keys::kHome},    {"kend", keys::kEnd},
    {"kpp", keys::kPgUp},     {"knp", keys::kPgDn},      {"kich1", keys::kIns},
    {"kdch1", keys::kDel},    {"kbs", keys::kBackspace}, {"kcbt", keys::kShiftTab},
    {"kent", keys::kEnter},   {"ka1", keys::kHome},      {"kc1", keys::kEnd},
    {"ka3", keys::kPgUp},     {"kc3", keys::kPgDn},
    {"kf1", FunctionKey(1, 0)},   {"kf2", FunctionKey(2, 0)},   {"kf3", FunctionKey(3, 0)},
    {"kf4", FunctionKey(4, 0)},   {"kf5", FunctionKey(5, 0)},   {"kf6", FunctionKey(6, 0)},
    {"kf7", FunctionKey(7, 0)},   {"kf8", FunctionKey(8, 0)},   {"kf9", FunctionKey(9, 0)},
    {"kf10", FunctionKey(10, 0)}, {"kf11", 0x8500},             {"kf12", 0x8600},
    {"kf13", FunctionKey(1, 1)},  {"kf14", FunctionKey(2, 1)},  {"kf15", FunctionKey(3, 1)},
    {"kf16", FunctionKey(4, 1)},  {"kf17", FunctionKey(5, 1)},  {"kf18", FunctionKey(6, 1)},
    {"kf19", FunctionKey(7, 1)},  {"kf20", FunctionKey(8, 1)},  {"kf21", FunctionKey(9, 1)},
    {"kf22", FunctionKey(10, 1)},
    {"kf25", FunctionKey(1, 2)},  {"kf26", FunctionKey(2, 2)},  {"kf27", FunctionKey(3, 2)},
    {"kf28", FunctionKey(4, 2)},  {"kf29", FunctionKey(5, 2)},  {"kf30", FunctionKey(6, 2)},
    {"kf31", FunctionKey(7, 2)},  {"kf32", FunctionKey(8, 2)},  {"kf33", FunctionKey(9, 2)},
    {"kf34", FunctionKey(10, 2)},
    {"kf49", FunctionKey(1, 3)},  {"kf50", FunctionKey(2, 3)},  {"kf51", FunctionKey(3, 3)},
    {"kf52", FunctionKey(4, 3)},  {"kf53", FunctionKey(5, 3)},  {"kf54", FunctionKey(6, 3)},
    {"kf55", FunctionKey(7, 3)},  {"kf56", FunctionKey(8, 3)},  {"kf57", FunctionKey(9, 3)},
    {"kf58", FunctionKey(10, 3)},
    // Shifted cursor keys act as the plain ones.
    {"kLFT", keys::kLeft},    {"kRIT", keys::kRight},    {"kHOM", keys::kHome},
    {"kEND", keys::kEnd},     {"kPRV", keys::kPgUp},     {"kNXT", keys::kPgDn},
    {"kDC", keys::kDel},      {"kIC", keys::kIns},       {"kri", keys::kUp},
    {"kind", keys::kDown},
    {"kLFT5", keys::kCtrlLeft}, {"kRIT5", keys::kCtrlRight}, {"kHOM5", keys::kCtrlHome},
    {"kEND5", keys::kCtrlEnd},  {"kPRV5", keys::kCtrlPgUp},  {"kNXT5", keys::kCtrlPgDn},
    {"kUP5", 0x8D00},           {"kDN5", 0x9100},            {"kIC5", 0x9200},
    {"kDC5", 0x9300},
    // Alt with the cursor keys (the enhanced keyboard's codes).
    {"kUP3", 0x9800}, {"kDN3", 0xA000}, {"kLFT3", 0x9B00}, {"kRIT3", 0x9D00},
    {"kHOM3", 0x9700}, {"kEND3", 0x9F00}, {"kPRV3", 0x9900}, {"kNXT3", 0xA100},
    {"kIC3", 0xA200}, {"kDC3", 0xA300},
};

std::array<std::string_view, std::size(kCapabilities) + 1> MakeCapabilityNames() {
  std::array<std::string_view, std::size(kCapabilities) + 1> names{};
  for (size_t i = 0; i < std::size(kCapabilities); ++i) names[i] = kCapabilities[i].name;
  return names;
}

}  // namespace

DecodedKey DecodeKeyChars(std::u32string_view input) {
  if (input.empty()) return {keys::kNone, 0};
  if (input[0] == kEscChar) return DecodeEscape(input);
  return {CharacterKey(input[0]), 1};
}

KeyCode KeyForCapability(std::string_view capability) {
  for (const auto& entry : kCapabilities) {
    if (entry.name == capability) return entry.key;
  }
  return keys::kNone;
}

const std::string_view* KnownKeyCapabilities() {
  static const auto names = MakeCapabilityNames();
  return names.data();
}

}  // namespace vorn::kit
