// What the viewing screens need from the program: the display and message
// forms they talk through, the open catalog, the settings (layouts, colours,
// printer), the posted command, and the few things only the program shell
// can do (write VORN.INI, redraw the status screen's memory figure, print a
// list). The shell fills one in for each command it runs; tests fill one in
// over a headless display.
#pragma once

#include <functional>

#include "catalog/catalog.h"
#include "config/configuration.h"
#include "kit/colours.h"
#include "kit/display.h"
#include "kit/message_forms.h"
#include "kit/posted_command.h"
#include "viewing/print_hook.h"

namespace vorn::viewing {

struct ViewingContext {
  ViewingContext(kit::Display& display, kit::MessageForms& forms, catalog::Catalog& catalog,
                 config::Configuration& settings, kit::PostedCommand& posted)
      : display(display), forms(forms), catalog(catalog), settings(settings), posted(posted) {}

  kit::Display& display;
  kit::MessageForms& forms;
  catalog::Catalog& catalog;
  config::Configuration& settings;
  kit::PostedCommand& posted;
  // Writes the whole configuration file (the Order commands).
  std::function<void()> write_settings;
  // Redraws the free-memory figure of the status screen.
  std::function<void()> redraw_memory;
  // Prints a list (F8 in the viewer); F8 does nothing while it is not set.
  PrintListHook print_list;

  const kit::ColourSet& Colours(config::ColourRecord which) const {
    return settings.Colours(which);
  }
  // What is written straight to the screen (the bottom row) takes the
  // colour member of a colour pair.
  uint8_t DirectAttr(config::ColourRecord which, int role_offset) const {
    return settings.Colours(which).Attr(role_offset, true);
  }
};

}  // namespace vorn::viewing
