// Colour sets: rows of (colour attribute, monochrome attribute) pairs. A window,
// menu or dialog takes the member that matches the display. The byte positions
// of the pairs are fixed because the sets are stored as 62- and 22-byte images
// in the configuration file.
#pragma once

#include <array>
#include <cstdint>

namespace vorn::kit {

// Byte offsets of the colour member of each role in a ColourSet image; the
// monochrome member is the byte after it.
namespace role {
constexpr int kText = 0;
constexpr int kFrame = 4;
constexpr int kHeader = 6;
constexpr int kShadow = 8;
constexpr int kHighlight = 10;
constexpr int kPrompt = 12;
constexpr int kSelectedPrompt = 14;
constexpr int kField = 18;
constexpr int kSelectedField = 20;
constexpr int kSlider = 26;
constexpr int kStatusLine = 30;
constexpr int kSelectionBar = 40;
constexpr int kProtected = 42;
constexpr int kHotLetter = 44;
constexpr int kCrossRefA = 50;
constexpr int kCrossRefB = 52;
constexpr int kCrossRefC = 54;
constexpr int kUnselectedCrossRef = 56;  // also the menu's context help line
constexpr int kSelectedCrossRef = 58;
constexpr int kMouse = 60;
}  // namespace role

struct ColourSet {
  std::array<uint8_t, 62> bytes{};
  // The attribute of a role for a colour (true) or monochrome (false) display.
  uint8_t Attr(int role_offset, bool colour) const {
    return bytes[role_offset + (colour ? 0 : 1)];
  }
  bool operator==(const ColourSet&) const = default;
};

// Byte offsets (colour member) of the dialog-control roles in a DialogColourSet.
namespace dialog_role {
constexpr int kTitleHighlight = 0;
constexpr int kButton = 2;
constexpr int kDefaultButton = 4;
constexpr int kHighlightedButton = 6;
constexpr int kSelectedButton = 8;
constexpr int kProtectedButton = 10;
constexpr int kButtonShadow = 12;
constexpr int kCluster = 14;
constexpr int kProtectedCluster = 16;
constexpr int kHighlightedCluster = 18;
constexpr int kSelectedClusterItem = 20;
}  // namespace dialog_role

struct DialogColourSet {
  std::array<uint8_t, 22> bytes{};
  uint8_t Attr(int role_offset, bool colour) const {
    return bytes[role_offset + (colour ? 0 : 1)];
  }
  bool operator==(const DialogColourSet&) const = default;
};

}  // namespace vorn::kit
