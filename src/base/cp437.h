// Code page 437: the character set of every DOS name the services deliver
// and of the virtual screen. Every byte the program shows goes through this
// one table, so control bytes or escape sequences inside names can never
// reach the terminal as such.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn::base {

// The Unicode character that shows a CP437 byte. 0x00 shows as a blank,
// 0x01-0x1F and 0x7F as their DOS glyphs, 0xFF as U+00A0.
char32_t Cp437ToUnicode(uint8_t byte);

// The CP437 byte that shows a Unicode character, or -1 when none does.
// Used for typed text: 'é' (U+00E9) gives 0x82, and a few look-alikes are
// taken too (Greek beta for 0xE1). U+0000 gives -1.
int UnicodeToCp437(char32_t cp);

// Appends the UTF-8 encoding of cp (invalid code points become U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 character at text[*pos] and advances *pos past it.
// A malformed, overlong, surrogate or cut-off sequence yields U+FFFD and
// advances one byte. Returns false only when *pos is already at the end.
bool NextUtf8(std::string_view text, size_t* pos, char32_t* cp);

// Shows CP437 bytes as UTF-8, each byte through its glyph (0x00 as a blank,
// 0x01-0x1F and 0x7F as their graphic glyphs), so no control character ever
// comes out.
std::string Cp437ToUtf8(std::string_view cp437);

// Host names to DOS names: converts UTF-8 to CP437 bytes. Characters below
// 0x20, DEL, characters whose exact glyph CP437 lacks (look-alikes included)
// and bytes that are not valid UTF-8 become '_'. Returns true when every
// character converted.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437);

// Typed text to CP437 bytes through UnicodeToCp437 (look-alikes included);
// characters with no CP437 byte become `missing`, U+0000 stays 0x00.
std::string TypedTextToCp437(std::string_view utf8, char missing = '?');

}  // namespace vorn::base
