#include "config/view_selector.h"

#include "config/byte_image.h"

namespace vorn::config {

namespace {
constexpr size_t kReserved0At = 0;
constexpr size_t kModeAt = 1;
constexpr size_t kReserved2At = 2;
constexpr size_t kSequenceAt = 3;
constexpr size_t kWildCardMaskAt = 12;
constexpr size_t kImbeddedMaskAt = 92;
constexpr size_t kCategoryNamesAt = 172;
constexpr size_t kCommentMaskAt = 253;
constexpr size_t kIgnoreCaseAt = 333;
constexpr size_t kVolumeNamesAt = 334;
}  // namespace

ViewSelectorImage Encode(const ViewSelector& s) {
  ViewSelectorImage image{};
  image[kReserved0At] = s.reserved0;
  image[kModeAt] = s.mode;
  image[kReserved2At] = s.reserved2;
  PutString(image, kSequenceAt, kSequenceCapacity, s.sequence);
  PutString(image, kWildCardMaskAt, kWildCardMaskCapacity, s.wild_card_mask);
  PutString(image, kImbeddedMaskAt, kImbeddedMaskCapacity, s.imbedded_mask);
  PutString(image, kCategoryNamesAt, kCategoryNamesCapacity, s.category_names);
  PutString(image, kCommentMaskAt, kCommentMaskCapacity, s.comment_mask);
  PutBool(image, kIgnoreCaseAt, s.ignore_case);
  PutString(image, kVolumeNamesAt, kVolumeNamesCapacity, s.volume_names);
  return image;
}

ViewSelector DecodeViewSelector(const ViewSelectorImage& image) {
  ViewSelector s;
  s.reserved0 = image[kReserved0At];
  s.mode = image[kModeAt];
  s.reserved2 = image[kReserved2At];
  s.sequence = GetString(image, kSequenceAt, kSequenceCapacity);
  s.wild_card_mask = GetString(image, kWildCardMaskAt, kWildCardMaskCapacity);
  s.imbedded_mask = GetString(image, kImbeddedMaskAt, kImbeddedMaskCapacity);
  s.category_names = GetString(image, kCategoryNamesAt, kCategoryNamesCapacity);
  s.comment_mask = GetString(image, kCommentMaskAt, kCommentMaskCapacity);
  s.ignore_case = GetBool(image, kIgnoreCaseAt);
  s.volume_names = GetString(image, kVolumeNamesAt, kVolumeNamesCapacity);
  return s;
}

void ResetViewSelector(ViewSelector& s) {
  s.mode = kSelectAll;
  s.reserved2 = 1;
  s.wild_card_mask = "*.*";
  s.imbedded_mask.clear();
  s.category_names.clear();
  s.comment_mask.clear();
  s.ignore_case = false;
  s.volume_names.clear();
}

ViewSelector FreshViewSelector() {
  ViewSelector s;
  s.sequence = kFreshSequence;
  ResetViewSelector(s);
  return s;
}

}  // namespace vorn::config
