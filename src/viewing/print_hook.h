// Printing a list from the catalog viewer (F8). The viewer hands over what
// the printed list is made of: the program's viewing context, the list's
// kind, the screen layout the viewer copied when it opened, the list's
// fileblock and the record filter (working selector, match list and record
// buffer) the viewer uses, so that the printed list holds the records the
// screen shows, in the same order.
#pragma once

#include <functional>

#include "catalog/catalog_fileblock.h"
#include "catalog/catalog_record.h"
#include "config/column_layout.h"

namespace vorn::viewing {

struct ViewingContext;
class ViewerState;

using PrintListHook =
    std::function<void(ViewingContext& context, catalog::RecordKind list,
                       const config::ColumnLayout& screen_layout,
                       catalog::CatalogFileblock& fileblock, ViewerState& filter)>;

}  // namespace vorn::viewing
