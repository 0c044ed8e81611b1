// DOS wild-card masks as find-first matches them: a mask and a name are both
// spread into the 11-character blank-padded form of a directory entry; '*'
// fills the rest of its part with '?', and '?' matches any character,
// including the padding. Letters match without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace vorn::dos {

// The 11-character form of a name ("README.TXT" -> "README  TXT");
// "." and ".." keep their dots in the name part.
std::string ToElevenChars(std::string_view name);

bool HasWildcards(std::string_view mask);

// True when `name` (a DOS name) matches `mask`.
bool MatchesMask(std::string_view mask, std::string_view name);

}  // namespace vorn::dos
