#include "kit/stdout_text.h"

#include <cstdio>

#include "base/cp437.h"
#include "kit/display.h"

namespace vorn::kit {
namespace {

struct KeptTexts {
  std::vector<std::string> texts;
  size_t printed = 0;  // texts[0, printed) went to standard output already
};

KeptTexts& Kept() {
  static KeptTexts kept;
  return kept;
}

void WriteRaw(std::string_view text) {
  const std::string bytes = StdoutBytes(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

// The last non-empty line of text, without line ends.
std::string_view LastLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const size_t nl = text.find_last_of("\r\n");
  return nl == std::string_view::npos ? text : text.substr(nl + 1);
}

void ShowOnBottomRow(std::string_view text) {
  Display& display = Display::Get();
  Screen& screen = display.screen();
  const int row = screen.Rows();
  screen.Fill(1, row, screen.Cols(), row, ' ', 0x07);
  std::string line(LastLine(text));
  for (char& c : line) {
    if (c == '\t') c = ' ';
  }
  screen.WriteText(1, row, line, 0x07);
  display.Refresh();
}

}  // namespace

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

void WriteStdoutText(std::string_view text) {
  if (!Display::Installed()) {
    WriteRaw(text);
    return;
  }
  Kept().texts.emplace_back(text);
  ShowOnBottomRow(text);
}

const std::vector<std::string>& KeptStdoutTexts() { return Kept().texts; }

void BeginKeepingStdoutText() {
  Kept().texts.clear();
  Kept().printed = 0;
}

void PrintKeptStdoutText() {
  KeptTexts& kept = Kept();
  for (; kept.printed < kept.texts.size(); ++kept.printed) WriteRaw(kept.texts[kept.printed]);
}

}  // namespace vorn::kit
