// The catalog viewer: one of the catalog's three lists as a scrolling list,
// one record a row, in the order of the list's user index and narrowed by
// its view selector.
//
// The list window covers the screen between the help line and the bottom
// row: its frame's top edge lies on row 2 with a close mark at its left,
// the heading line on row 3, the records on rows 4 to H-2, scroll bars on
// the right and bottom edges, all in the view-screen colours. Each row is
// the record's row line (notes marker 14), cut to its first 192 characters
// and scrolled sideways over them. The bottom row holds the status line
// while the list waits for a key.
//
// Opening runs the "[ Viewer Options ]" dialog first; Esc or Cancel there
// shows no list. Then the keys of the list:
//   Enter   the record entry screen; the record is written back when it
//           was accepted with a change
//   Del     removes the entry: a volume with its archives and files, an
//           archive with its members, a file (no question asked)
//   Alt-R   (volume list) renames the volume and its archives and files
//   F8      prints the list
//   Alt-X, Alt-A, F5  post their command and close the viewer
//   Esc, a click on the close mark  close the viewer
#pragma once

#include <string>

#include "catalog/catalog_record.h"
#include "config/column_layout.h"
#include "kit/scrolling_list.h"
#include "viewing/viewing_context.h"

namespace vorn::viewing {

// The key range of every list: from one character of code 0 up to thirty
// of code 255, so only records with an empty user-index key stay out.
std::string ViewerLowKey();
std::string ViewerHighKey();

// The list window's settings for the current screen size.
kit::ScrollingListOptions ViewerListOptions(const ViewingContext& context);

// Opens the viewer on the list of `list` kind with (a copy of) the screen
// layout and runs it until the user leaves it or a command is posted.
void RunCatalogViewer(ViewingContext& context, catalog::RecordKind list,
                      const config::ColumnLayout& layout);

}  // namespace vorn::viewing
