/*
 * Builds an EditField whose editor takes only digits, plus a leading minus when min is negative,
 * and reads its text back as a 64-bit value checked against the range.
 */
#include "kit/numeric_field.h"

#include <algorithm>
#include <string>

#include "kit/dialog.h"

namespace vorn::kit {
namespace {

// Wider fields could overflow a 64-bit value.
constexpr int kMaxDigits = 18;

// A width of 0 becomes 1 and a width of 25 becomes 18.
int DigitsHeld(int width) { return std::clamp(width, 1, kMaxDigits); }

}  // namespace

NumericField::NumericField(const NumericFieldOptions& options)
    : EditField({options.prompt, options.prompt_row, options.prompt_col, options.row, options.col,
                 DigitsHeld(options.width)},
                DigitsHeld(options.width), options.help_index),
      opt_(options) {
  opt_.width = editor_.MaxLength();
  const bool negatives = opt_.min < 0;
  editor_.SetFilter([negatives](int pos, uint8_t ch) {
    if (ch >= '0' && ch <= '9') return static_cast<int>(ch);
    // Returning -1 rejects the character; a minus is accepted only at position 0.
    if (ch == '-' && negatives && pos == 0) return static_cast<int>(ch);
    return -1;
  });
  SetValue(opt_.value);
}

int64_t NumericField::Value() const {
  const std::string& text = editor_.Text();
  int64_t value = 0;
  const bool negative = !text.empty() && text[0] == '-';
  for (const char c : text) {
    // Non-digits, the leading minus included, are skipped, so a lone '-' reads as 0.
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

void NumericField::SetValue(int64_t value) {
  std::string text = std::to_string(value);
  // A value with more characters than the field holds, such as 1000 in a 3-digit field, leaves the
  // field empty, which reads as 0.
  if (static_cast<int>(text.size()) > editor_.MaxLength()) text.clear();
  editor_.SetText(text);
}

bool NumericField::InRange() const {
  const int64_t value = Value();
  return value >= opt_.min && value <= opt_.max;
}

bool NumericField::CanLeave(Dialog& dialog) {
  if (InRange()) return true;
  dialog.Error(kit_error::kOutOfRange, "Value must be from " + std::to_string(opt_.min) +
                                           " to " + std::to_string(opt_.max));
  return false;
}

}  // namespace vorn::kit
