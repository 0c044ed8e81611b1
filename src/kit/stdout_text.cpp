/*
 * Converts CP437 text to the bytes written to standard output, passing printable ASCII and
 * line-layout controls through and re-encoding every other byte as UTF-8. KeptStdout advances
 * printed_ as it prints, so a later PrintPending prints only newer texts.
 */
#include "kit/stdout_text.h"

#include <cstdint>
#include <cstdio>

#include "base/cp437.h"

namespace vorn::kit {

std::string StdoutBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    const bool plain = (b >= 0x20 && b < 0x7F) || c == '\n' || c == '\r' || c == '\t';
    if (plain) {
      out += c;
    } else {
      base::AppendUtf8(out, base::Cp437ToUnicode(b));
    }
  }
  return out;
}

void PrintStdoutText(std::string_view text) {
  const std::string bytes = StdoutBytes(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

void KeptStdout::PrintPending() {
  for (; printed_ < texts_.size(); ++printed_) PrintStdoutText(texts_[printed_]);
}

}  // namespace vorn::kit
