// Turns what a terminal sends into DOS key codes. Pure functions, so the
// decoding is tested without a terminal; the curses backend feeds them.
#pragma once

#include <cstddef>
#include <string_view>

#include "kit/keys.h"

namespace vorn::kit {

struct DecodedKey {
  KeyCode key = keys::kNone;  // kNone: nothing to report (ignored input)
  size_t used = 0;            // characters consumed, at least 1
};

// Decodes the first key in `input`, which holds every character that was
// available without waiting (Unicode characters as read). Handles:
// - Esc alone (or followed by another Esc) -> Esc;
// - Esc + letter or digit -> Alt-letter / Alt-digit;
// - Esc [ ... final and Esc O final sequences the terminal library did not
//   know (parameters swallowed up to a final byte 0x40-0x7E; unknown ones
//   are consumed and ignored, X10 mouse reports included);
// - Enter (13), Ctrl-J (10) as Ctrl-Enter, Tab, Backspace (8 and 127),
//   other control characters as Ctrl-letter codes;
// - printable characters, non-ASCII ones through the reverse CP437 map
//   (characters with no CP437 byte are ignored).
// An empty input gives {kNone, 0}.
DecodedKey DecodeKeyChars(std::u32string_view input);

// The DOS key for a terminfo key capability name ("kcuu1", "kLFT5",
// "kf1" ...), or kNone when the capability has no DOS key. The curses
// backend asks the terminal library which code each capability produces.
KeyCode KeyForCapability(std::string_view capability);

// The capability names KeyForCapability knows, ending with an empty view.
const std::string_view* KnownKeyCapabilities();

}  // namespace vorn::kit
