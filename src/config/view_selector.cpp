/*
 * Converts a view selector between its struct and its byte image, and builds fresh selectors.
 * Encode and DecodeViewSelector share one offset table. FreshViewSelector sets the sequence first
 * and leaves the other selection fields to ResetViewSelector.
 */
#include "config/view_selector.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace vorn::config {

namespace {
// Each string slot runs up to the next offset; for example, the sequence runs from 3 to 11 and the
// wild card mask from 12 to 91.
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
  // The image is zero-initialised, so bytes that no field writes stay zero.
  ViewSelectorImage image{};
  base::ByteWriter out(image);
  image[kReserved0At] = s.reserved0;
  image[kModeAt] = s.mode;
  image[kReserved2At] = s.reserved2;
  out.PutLengthPrefixed(kSequenceAt, kSequenceCapacity, s.sequence);
  out.PutLengthPrefixed(kWildCardMaskAt, kWildCardMaskCapacity, s.wild_card_mask);
  out.PutLengthPrefixed(kImbeddedMaskAt, kImbeddedMaskCapacity, s.imbedded_mask);
  out.PutLengthPrefixed(kCategoryNamesAt, kCategoryNamesCapacity, s.category_names);
  out.PutLengthPrefixed(kCommentMaskAt, kCommentMaskCapacity, s.comment_mask);
  out.PutBool(kIgnoreCaseAt, s.ignore_case);
  out.PutLengthPrefixed(kVolumeNamesAt, kVolumeNamesCapacity, s.volume_names);
  return image;
}

ViewSelector DecodeViewSelector(const ViewSelectorImage& image) {
  const base::ByteReader in(image);
  ViewSelector s;
  s.reserved0 = image[kReserved0At];
  s.mode = image[kModeAt];
  s.reserved2 = image[kReserved2At];
  s.sequence = in.LengthPrefixed(kSequenceAt, kSequenceCapacity);
  s.wild_card_mask = in.LengthPrefixed(kWildCardMaskAt, kWildCardMaskCapacity);
  s.imbedded_mask = in.LengthPrefixed(kImbeddedMaskAt, kImbeddedMaskCapacity);
  s.category_names = in.LengthPrefixed(kCategoryNamesAt, kCategoryNamesCapacity);
  s.comment_mask = in.LengthPrefixed(kCommentMaskAt, kCommentMaskCapacity);
  s.ignore_case = in.Bool(kIgnoreCaseAt);
  s.volume_names = in.LengthPrefixed(kVolumeNamesAt, kVolumeNamesCapacity);
  return s;
}

// Resets the selection fields only; sequence and reserved0 keep their values.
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
  // Starts from the struct's member defaults, so reserved0 keeps its default value.
  ViewSelector s;
  s.sequence = kFreshSequence;
  ResetViewSelector(s);
  return s;
}

}  // namespace vorn::config
