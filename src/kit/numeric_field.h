// A numeric field: an integer typed as digits (a leading minus when the
// range allows negatives), held within [min, max]. Leaving the field with a
// value outside the range is refused: the dialog's error hook is called and
// the focus stays.
#pragma once

#include <cstdint>
#include <string>

#include "kit/edit_field.h"

namespace vorn::kit {

struct NumericFieldOptions {
  std::string prompt;          // with '&' before the hot letter; empty: none
  int prompt_row = 0, prompt_col = 0;
  int row = 1, col = 1;
  int width = 3;               // digits shown and held
  int64_t min = 0, max = 999;
  int64_t value = 0;
  int help_index = 0;
};

class NumericField : public EditField {
 public:
  explicit NumericField(const NumericFieldOptions& options);

  // The value typed so far (an empty field is 0).
  int64_t Value() const;
  void SetValue(int64_t value);
  bool InRange() const;

  bool CanLeave(Dialog& dialog) override;

 private:
  NumericFieldOptions opt_;
};

}  // namespace vorn::kit
