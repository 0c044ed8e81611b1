// The view selector of one catalog list: which records the viewer and list
// printing show, and the list's sequence letters. Stored raw in the sections
// [SVR] [SAR] [SFR] of VORN.INI.
//
// Image, 414 bytes (strings length-prefixed):
//   0    reserved (0 in a working copy)
//   1    mode (`SelectorMode`)
//   2    reserved (set to 1 by a reset, not read)
//   3    sequence letters, string[8]
//   12   wild card mask, string[79]
//   92   imbedded string mask, string[79]
//   172  category names, string[80]
//   253  comment string mask, string[79]
//   333  ignore case, boolean (comment mode only)
//   334  volume names, string[79]
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorn::config {

constexpr size_t kViewSelectorSize = 414;
constexpr size_t kSequenceCapacity = 8;
constexpr size_t kWildCardMaskCapacity = 79;
constexpr size_t kImbeddedMaskCapacity = 79;
constexpr size_t kCategoryNamesCapacity = 80;
constexpr size_t kCommentMaskCapacity = 79;
constexpr size_t kVolumeNamesCapacity = 79;

enum SelectorMode : uint8_t {
  kSelectAll = 0,
  kSelectImbedded = 1,
  kSelectWildcard = 2,
  kSelectCategory = 3,
  kSelectComment = 4,
  kSelectVolume = 5,
};

// Sequence letters of a newly created catalog file: name, size, date and time.
inline constexpr const char* kFreshSequence = "NST";

struct ViewSelector {
  uint8_t reserved0 = 0;
  uint8_t mode = kSelectAll;
  uint8_t reserved2 = 0;
  std::string sequence;
  std::string wild_card_mask;
  std::string imbedded_mask;
  std::string category_names;
  std::string comment_mask;
  bool ignore_case = false;
  std::string volume_names;

  bool operator==(const ViewSelector&) const = default;
};

using ViewSelectorImage = std::array<uint8_t, kViewSelectorSize>;

ViewSelectorImage Encode(const ViewSelector& selector);
ViewSelector DecodeViewSelector(const ViewSelectorImage& image);

// Resets a selector as a catalog file is set up: mode All, byte 2 = 1, wild
// card mask "*.*", the other strings empty, ignore case off. The sequence
// letters and byte 0 are kept.
void ResetViewSelector(ViewSelector& selector);

// The selector of a newly created catalog file: the reset selector with the
// sequence letters "NST". The same for all three lists.
ViewSelector FreshViewSelector();

}  // namespace vorn::config
