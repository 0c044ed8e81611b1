// Conversion between host names (UTF-8) and code page 437, the character set of
// every DOS name the services deliver.
#pragma once

#include <string>
#include <string_view>

namespace vorn::dos {

// Converts UTF-8 text to CP437 bytes. Characters below 0x20, DEL, characters
// CP437 has no glyph for and bytes that are not valid UTF-8 become '_'.
// Returns true when every character converted.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437);

// Shows CP437 bytes as UTF-8, each byte through its CP437 glyph (0x00 as a
// blank, 0x01-0x1F and 0x7F as their graphic glyphs), so no control character
// ever comes out.
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace vorn::dos
