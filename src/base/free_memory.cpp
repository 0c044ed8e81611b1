/*
 * Finds the MemAvailable line in /proc/meminfo text and turns its figure, given in KiB, into
 * bytes. AvailableMemory reads the whole file and passes it to the parser.
 */
#include "base/free_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace vorn::base {

int64_t ParseMemAvailable(std::string_view meminfo) {
  constexpr std::string_view kLabel = "MemAvailable:";
  size_t at = 0;
  while (at < meminfo.size()) {
    size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    at = end + 1;
    // The label has to start the line; any other line is skipped.
    if (line.substr(0, kLabel.size()) != kLabel) continue;
    int64_t kib = 0;
    bool digits = false;
    // Leading blanks are skipped, and the first non-digit after the digits (as in " kB") ends the
    // number.
    for (char c : line.substr(kLabel.size())) {
      if (c >= '0' && c <= '9') {
        // If another digit could push kib * 1024 past INT64_MAX, the function returns INT64_MAX
        // instead.
        if (kib > (INT64_MAX / 1024 - 9) / 10) return INT64_MAX;
        kib = kib * 10 + (c - '0');
        digits = true;
      } else if (digits) {
        break;
      }
    }
    // When the label has no digits after it, the result is -1 and no later line is examined.
    return digits ? kib * 1024 : -1;
  }
  return -1;
}

int64_t AvailableMemory() {
  std::ifstream in("/proc/meminfo");
  if (!in) return -1;
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMemAvailable(text.str());
}

}  // namespace vorn::base
