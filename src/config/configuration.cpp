/*
 * Builds the default layouts and colour sets, and converts Configuration members to and from
 * section data images by zero-based position. SectionData and SetSectionData map positions the
 * same way, so an image read for a position goes back into the member it came from.
 */
#include "config/configuration.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "config/config_sections.h"

namespace vorn::config {

namespace {

template <size_t N>
std::vector<uint8_t> ToVector(const std::array<uint8_t, N>& image) {
  return std::vector<uint8_t>(image.begin(), image.end());
}

// Copies exactly N bytes, so the caller must pass at least N; SetSectionData ensures this with its
// size check.
template <size_t N>
std::array<uint8_t, N> ToArray(std::span<const uint8_t> data) {
  std::array<uint8_t, N> image{};
  std::copy_n(data.begin(), N, image.begin());
  return image;
}

// The range is half-open: with first 2 and count 6, section 7 is inside and maps to index 5, while
// section 8 is outside.
bool InRange(int section, int first, int count) {
  return section >= first && section < first + count;
}

}  // namespace

std::array<ColumnLayout, kLayoutCount> DefaultColumnLayouts() {
  std::array<ColumnLayout, kLayoutCount> layouts;
  for (int i = 0; i < kLayoutCount; ++i) {
    // Position i holds kind i % 3 on device i / 3. For example, 4 is the archive list on the
    // printer, which is the same order Layout() indexes.
    layouts[i] = DefaultColumnLayout(static_cast<ListKind>(i % kListKindCount),
                                     static_cast<Device>(i / kListKindCount));
  }
  return layouts;
}

std::array<kit::ColourSet, kColourRecordCount> DefaultColourSets() {
  std::array<kit::ColourSet, kColourRecordCount> sets;
  for (int i = 0; i < kColourRecordCount; ++i) {
    sets[i] = DefaultColourSet(static_cast<ColourRecord>(i));
  }
  return sets;
}

std::vector<uint8_t> SectionData(const Configuration& config, int section) {
  if (section == kVersionSection) {
    std::vector<uint8_t> image(kSectionLengths[kVersionSection], 0);
    // The version string is length-prefixed, with room for 12 characters, in a zero-filled 13-byte
    // buffer.
    base::ByteWriter(image).PutLengthPrefixed(0, kVersionCapacity, kConfigVersion);
    return image;
  }
  if (section == kDefaultsSection) return ToVector(Encode(config.defaults));
  if (InRange(section, kFirstLayoutSection, kLayoutCount)) {
    return ToVector(Encode(config.layouts[section - kFirstLayoutSection]));
  }
  if (InRange(section, kFirstSelectorSection, kListKindCount)) {
    return ToVector(Encode(config.selectors[section - kFirstSelectorSection]));
  }
  if (InRange(section, kFirstColourSection, kColourRecordCount)) {
    return ToVector(config.colours[section - kFirstColourSection].bytes);
  }
  if (section == kDialogColourSection) return ToVector(config.dialog_colours.bytes);
  return {};
}

void SetSectionData(Configuration& config, int section, std::span<const uint8_t> data) {
  // The version and end positions, and any position outside the table, are never taken in, so
  // reading cannot change them.
  if (section <= kVersionSection || section >= kEndSection) return;
  // Only a whole image of the section's exact length is decoded; ApplySection supplies one by
  // overlaying onto the full member image.
  if (data.size() != kSectionLengths[section]) return;
  if (section == kDefaultsSection) {
    config.defaults = DecodeSystemDefaults(ToArray<kSystemDefaultsSize>(data));
  } else if (InRange(section, kFirstLayoutSection, kLayoutCount)) {
    config.layouts[section - kFirstLayoutSection] =
        DecodeColumnLayout(ToArray<kColumnLayoutSize>(data));
  } else if (InRange(section, kFirstSelectorSection, kListKindCount)) {
    config.selectors[section - kFirstSelectorSection] =
        DecodeViewSelector(ToArray<kViewSelectorSize>(data));
  } else if (InRange(section, kFirstColourSection, kColourRecordCount)) {
    // Colour records are kept as raw bytes, with no decoding.
    config.colours[section - kFirstColourSection].bytes = ToArray<62>(data);
  } else if (section == kDialogColourSection) {
    config.dialog_colours.bytes = ToArray<22>(data);
  }
}

}  // namespace vorn::config
