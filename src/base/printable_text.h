// Text from outside (member and archive names, paths) shown on a terminal or
// in script output: bytes that are not printable ASCII are written as \xNN and a
// backslash as \\, so no control sequence inside a name reaches the terminal
// and no tab or line end breaks a line of output.
#pragma once

#include <string>
#include <string_view>

namespace vorn::base {

std::string PrintableText(std::string_view text);

}  // namespace vorn::base
