// Small text helpers on byte strings (CP437 or ASCII): ASCII upper-casing,
// trimming and padding with blanks, and file-name extensions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorn::base {

// a-z become A-Z; every other byte stays as it is.
constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string AsciiUpper(std::string_view text);

// The text without the given characters at either end (or at its end only).
std::string_view Trim(std::string_view text, std::string_view characters);
std::string_view TrimRight(std::string_view text, std::string_view characters);
// The same for blanks.
inline std::string_view TrimBlanks(std::string_view text) { return Trim(text, " "); }
inline std::string_view TrimRightBlanks(std::string_view text) { return TrimRight(text, " "); }

// The text with blanks appended up to `length` characters (never cut).
std::string PadRight(std::string_view text, size_t length);

// The path with the extension of its last component replaced (or added):
// "DIR.X/CATALOG.DAT" and "SAV" give "DIR.X/CATALOG.SAV".
std::string WithExtension(std::string_view path, std::string_view extension);

}  // namespace vorn::base
