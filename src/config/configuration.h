// Everything VORN.INI holds, as one value: the settings record, the six column
// layouts, the three view selectors and the eight colour records. A default
// Configuration holds what the program uses when the file does not exist.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "config/colour_defaults.h"
#include "config/column_layout.h"
#include "config/list_kind.h"
#include "config/system_defaults.h"
#include "config/view_selector.h"
#include "kit/colours.h"

namespace vorn::config {

constexpr int kLayoutCount = 6;

std::array<ColumnLayout, kLayoutCount> DefaultColumnLayouts();
std::array<kit::ColourSet, kColourRecordCount> DefaultColourSets();

struct Configuration {
  SystemDefaults defaults = DefaultSystemDefaults();
  // In file order: volume, archive, file list on the screen, then on the printer.
  std::array<ColumnLayout, kLayoutCount> layouts = DefaultColumnLayouts();
  // In file order: volume, archive, file list.
  std::array<ViewSelector, kListKindCount> selectors = {
      FreshViewSelector(), FreshViewSelector(), FreshViewSelector()};
  // In file order, see `ColourRecord`.
  std::array<kit::ColourSet, kColourRecordCount> colours = DefaultColourSets();
  kit::DialogColourSet dialog_colours = DefaultDialogColours();

  ColumnLayout& Layout(ListKind kind, Device device) {
    return layouts[static_cast<int>(device) * kListKindCount + static_cast<int>(kind)];
  }
  const ColumnLayout& Layout(ListKind kind, Device device) const {
    return layouts[static_cast<int>(device) * kListKindCount + static_cast<int>(kind)];
  }
  ViewSelector& Selector(ListKind kind) { return selectors[static_cast<int>(kind)]; }
  const ViewSelector& Selector(ListKind kind) const { return selectors[static_cast<int>(kind)]; }
  kit::ColourSet& Colours(ColourRecord which) { return colours[static_cast<int>(which)]; }
  const kit::ColourSet& Colours(ColourRecord which) const {
    return colours[static_cast<int>(which)];
  }

  bool operator==(const Configuration&) const = default;
};

// The data image of section `section` (zero-based position, see
// config_sections.h) as the program writes it. The version section gives the
// current version; the end section is empty.
std::vector<uint8_t> SectionData(const Configuration& config, int section);

// Takes a whole data image of a settings, layout, selector or colour section
// into the configuration; other sections and images of another size are ignored.
void SetSectionData(Configuration& config, int section, std::span<const uint8_t> data);

}  // namespace vorn::config
