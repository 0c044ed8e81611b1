// The bottom-row message that reports how a cataloging walk ended.
#pragma once

#include <string>

namespace vorn::cataloging {

// "" for 0; the DOS texts for 1-6, 12 and 18 ("No matching files."); else
// "Error number " and the code.
std::string WalkResultMessage(int code);

}  // namespace vorn::cataloging
