/*
 * Wraps EditField with a picture that filters each typed or preset character by its position. The
 * line editor's filter and SetText both go through ApplyPicture, which refuses control characters,
 * forces upper case or requires digits.
 */
#include "kit/text_field.h"

#include <algorithm>

#include "base/text.h"

namespace vorn::kit {

int TextField::ApplyPicture(std::string_view picture, int pos, uint8_t ch) {
  if (ch < 0x20 || ch == 0x7F) return -1;
  if (picture.empty()) return ch;
  // Positions past the picture reuse its last character; e.g. picture "9X" at position 5 reads
  // 'X'.
  const size_t index = std::min(static_cast<size_t>(std::max(pos, 0)), picture.size() - 1);
  switch (picture[index]) {
    case '!': return static_cast<uint8_t>(base::AsciiUpper(static_cast<char>(ch)));
    case '#':
    case '9': return (ch >= '0' && ch <= '9') ? ch : -1;
    default: return ch;
  }
}

TextField::TextField(const TextFieldOptions& options)
    : EditField({options.prompt, options.prompt_row, options.prompt_col, options.row, options.col,
                 options.width},
                options.max_length, options.help_index),
      opt_(options) {
  const std::string picture = opt_.picture;
  // The lambda holds its own copy of the picture rather than referring to opt_.
  editor_.SetFilter([picture](int pos, uint8_t ch) { return ApplyPicture(picture, pos, ch); });
  SetText(opt_.text);
}

// Text set from outside goes through the picture too, so a field forced to
// upper case never holds lower-case letters; refused characters are dropped.
void TextField::SetText(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    // The position is the length of the text kept so far, so a refused character does not shift
    // the picture for the characters after it.
    const int ch = ApplyPicture(opt_.picture, static_cast<int>(kept.size()),
                                static_cast<uint8_t>(c));
    if (ch >= 0) kept.push_back(static_cast<char>(ch));
  }
  editor_.SetText(kept);
}

}  // namespace vorn::kit
