/*
 * Hot-letter and caption helpers shared by controls: a caption marks its hot letter with '&',
 * which CaptionHot extracts upper-cased, CaptionText strips, WriteCaption draws with the hot
 * letter in its own attribute, and WithCaption widens a bounds rectangle to cover the written
 * caption.
 */
#include "kit/control.h"

#include <algorithm>

#include "base/text.h"
#include "kit/window.h"

namespace vorn::kit {

int Control::HotItem(char letter) const {
  // The base control answers 0 (itself) only when it has a hot letter and the letter matches it
  // case-insensitively; every other letter gives -1.
  return (hot_ != 0 && base::AsciiUpper(letter) == hot_) ? 0 : -1;
}

char Control::CaptionHot(std::string_view caption) {
  const size_t amp = caption.find('&');
  // A caption ending in '&' with nothing after it has no hot letter.
  if (amp == std::string_view::npos || amp + 1 >= caption.size()) return 0;
  return base::AsciiUpper(caption[amp + 1]);
}

std::string Control::CaptionText(std::string_view caption) {
  std::string text(caption);
  const size_t amp = text.find('&');
  if (amp != std::string::npos) text.erase(amp, 1);
  return text;
}

int Control::WriteCaption(Window& window, int col, int row, std::string_view caption,
                          uint8_t attr, uint8_t hot_attr) {
  const std::string text = CaptionText(caption);
  window.WriteText(col, row, text, attr);
  const size_t amp = caption.find('&');
  // Only the first '&' is removed, so its index in the caption equals the hot letter's index in
  // the stripped text: "&Save" at col 5 marks column 5. A trailing '&' gives amp == text.size(),
  // so nothing is recoloured.
  if (amp != std::string_view::npos && amp < text.size()) {
    window.WriteAttr(col + static_cast<int>(amp), row, 1, hot_attr);
  }
  return static_cast<int>(text.size());
}

Rect Control::WithCaption(Rect r, std::string_view caption, int col, int row) {
  if (caption.empty()) return r;
  const int len = static_cast<int>(CaptionText(caption).size());
  r.left = std::min(r.left, col);
  // For example "&Name" written at col 3 is 4 wide, so right grows to at least 6.
  r.right = std::max(r.right, col + len - 1);
  r.top = std::min(r.top, row);
  r.bottom = std::max(r.bottom, row);
  return r;
}

}  // namespace vorn::kit
