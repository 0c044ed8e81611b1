// The column layout editor (View > Layout > Screen or Printer > Files,
// Archives or Volumes): a dialog titled "[ Screen File Layout ]" and the
// like over a working copy of one layout.
//
//   printer layouts only   "Nr &Lines: " line count (0-255), "&Columns: "
//                          line width (0-255), "&Print Compressed: " one
//                          character, Y for yes
//   every layout           one row per column, in stored order: its name,
//                          the heading ("Prompt", 12 characters), the mask
//                          (12 characters), the position ("Col", 0-255; 0
//                          hides the column) and the width (0 up to the
//                          column's bound)
//   buttons                "&Save", "&Ok", "&Cancel"
//
// The editor keeps a changed flag: it is set once the working copy, after
// any event, differs from the layout as opened (a comparison of the 440-byte
// images), and it stays set. "&Save" and "&Ok" take the compressed flag from
// its character, give a printer layout's line count to the settings as the
// page length, and copy the working copy over the layout when the flag is
// set. Only "&Save" with the flag set answers true: the caller then writes
// VORN.INI; a change closed with "&Ok" stays in memory until the next
// write. "&Cancel", Esc and the program's hot keys leave the layout alone.
#pragma once

#include <string>
#include <string_view>

#include "config/column_layout.h"
#include "config/system_defaults.h"
#include "kit/message_forms.h"
#include "kit/modal_loop.h"

namespace vorn::viewing {

inline constexpr std::string_view kLayoutCaption =
    "Name      Prompt       Mask             Col    Width";
// The command of the "&Save" button.
constexpr int kSaveLayoutCommand = 202;

// "[ Screen File Layout ]": device, kind and " Layout" in brackets.
std::string LayoutEditorTitle(const config::ColumnLayout& layout);
// Whether the layout is one of the printer's (its device begins with 'P').
bool IsPrinterLayout(const config::ColumnLayout& layout);

// Runs the editor on `layout` in the forms' dialog colours. True when the
// layout was changed and the editor closed with "&Save". A dialog that
// cannot be made is not shown and answers false.
bool EditLayout(kit::MessageForms& forms, config::ColumnLayout& layout,
                config::SystemDefaults& defaults, const kit::HotKeys& hot_keys);

}  // namespace vorn::viewing
