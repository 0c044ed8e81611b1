// Printing a list from the catalog viewer (F8). The viewer hands over what
// the printed list is made of: the program's viewing context, the list's
// kind, the screen layout the viewer copied when it opened, the list's
// fileblock and the record filter (working selector, match list and record
// buffer) the viewer uses, so that the printed list holds the records the
// screen shows, in the same order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "catalog/catalog_fileblock.h"
#include "catalog/catalog_record.h"
#include "config/column_layout.h"
#include "config/configuration.h"
#include "kit/message_forms.h"

namespace vorn::viewing {

struct ViewingContext;
class ViewerState;

using PrintListHook =
    std::function<void(ViewingContext& context, catalog::RecordKind list,
                       const config::ColumnLayout& screen_layout,
                       catalog::CatalogFileblock& fileblock, ViewerState& filter)>;

// What printing needs of the program: the forms it talks through (and the
// display under them), and the settings (print destination, top margin,
// printer layouts, colours).
struct PrintContext {
  kit::MessageForms& forms;
  const config::Configuration& settings;
  // The day printed on the pages; today when not given.
  std::optional<int32_t> date;
};

// Prints the list of kind `list` as the viewer shows it: every record of the
// fileblock's user index that `state` (the viewer's prepared selector)
// accepts. The columns and the page length come from the printer layout of
// that kind in the settings, so an edited printer layout counts at once;
// `viewer_layout` (the viewer's screen layout) only says what the screen
// shows.
void PrintList(PrintContext& context, catalog::RecordKind list,
               const config::ColumnLayout& viewer_layout, catalog::CatalogFileblock& fileblock,
               ViewerState& state);

}  // namespace vorn::viewing
