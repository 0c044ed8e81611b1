/*
 * Matches DOS wild-card masks by spreading both mask and name into the upper-cased 11-character
 * directory form, then comparing position by position, where '?' in the mask matches anything.
 */
#include "dos/dos_mask.h"

#include "base/text.h"
#include "dos/short_names.h"

namespace vorn::dos {
namespace {

// Spreads one part into `width` characters: '*' fills the rest with '?'.
std::string SpreadPart(std::string_view part, size_t width) {
  std::string out;
  for (char c : part) {
    // Characters beyond the width are dropped: "LONGFILENAME" keeps "LONGFILE".
    if (out.size() == width) break;
    if (c == '*') {
      out.append(width - out.size(), '?');
      break;
    }
    out += c;
  }
  out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

std::string ToElevenChars(std::string_view name) {
  if (name == "." || name == "..") return std::string(name) + std::string(11 - name.size(), ' ');
  // Only the first dot splits: in "A.B.C" the extension is "B.C", which spreads to "B.C".
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  return base::AsciiUpper(SpreadPart(base, 8) + SpreadPart(ext, 3));
}

bool HasWildcards(std::string_view mask) {
  return mask.find_first_of("*?") != std::string_view::npos;
}

bool MatchesMask(std::string_view mask, std::string_view name) {
  std::string m = ToElevenChars(mask);
  std::string n = ToElevenChars(name);
  for (size_t i = 0; i < 11; ++i)
    if (m[i] != '?' && m[i] != n[i]) return false;
  return true;
}

}  // namespace vorn::dos
