/*
 * Places and draws a dialog's static caption. Column either returns the given column or centres
 * the caption's visible text in the width the dialog set, and both Bounds and Draw use it, so the
 * reported area matches what is drawn.
 */
#include "kit/label.h"

#include "kit/dialog.h"

namespace vorn::kit {

Label::Label(const LabelOptions& options) : opt_(options) {
  hot_ = CaptionHot(opt_.text);
}

int Label::Column() const {
  if (!opt_.centred) return opt_.col;
  const int len = static_cast<int>(CaptionText(opt_.text).size());
  // Centres the length of CaptionText, not of the raw text: a centre width of 20 and 6 visible
  // characters give column 1 + 7 = 8.
  return 1 + (centre_width_ - len) / 2;
}

Rect Label::Bounds() const {
  const int len = static_cast<int>(CaptionText(opt_.text).size());
  const int col = Column();
  return {col, opt_.row, col + len - 1, opt_.row};
}

void Label::Draw(Dialog& dialog, bool) {
  WriteCaption(dialog.window(), Column(), opt_.row, opt_.text,
               dialog.window().TextAttr(),
               dialog.ControlAttr(dialog_role::kTitleHighlight));
}

}  // namespace vorn::kit
