// The printer selection dialog (View > Printer): the printer type from the
// printer table, the destination and the disk file the Disk File
// destination writes. The choice lives in the settings record and reaches
// VORN.INI with the next write of the configuration.
//
//   "&Printer"      pick list of the printer table; the highlighted item is
//                   the printer type, taken after every event (so it also
//                   survives Cancel)
//   "&Destination"  "LPT&1" "LPT&2" "LPT&3" "&PRN" "&Disk File"
//   "&File Name"    79 characters, 16 shown, upper case; can be entered only
//                   while "&Disk File" is chosen
//   "&Start"        stores the destination, the file name (trimmed of
//                   blanks, at most 69 characters) and the printer type,
//                   and marks the printer as chosen
//   "Cancel", Esc   store nothing more
//
// Alt-X, Alt-A and F5 close it as they close every modal screen.
#pragma once

#include <array>
#include <string_view>

#include "config/system_defaults.h"
#include "kit/message_forms.h"
#include "kit/modal_loop.h"

namespace vorn::viewing {

// The printer table: the printer type is the 1-based item number.
inline constexpr std::array<std::string_view, 18> kPrinterNames = {
    "GENERIC EPSON", "LASERJET",     "LASERJET PLUS", "LASERJET II", "DIABLO",      "EPSON MX",
    "EPSON FX",      "EPSON LQ",     "PROPRINTER II", "DESKJET",     "KXP1093",     "TOSHIBA P321",
    "STARMICRONIC",  "NEC 3510",     "NEC 8800",      "PROWRITER",   "FACIT 4512",  "DATAPRODUCTS"};

// What Start stores: the destination (0-4), the file name as typed and the
// highlighted item (0-based).
void StorePrinterChoice(config::SystemDefaults& defaults, int destination,
                        std::string_view file_name, int printer_item);

// Runs the dialog in the forms' dialog colours; true when it ended with
// Start. A dialog that cannot be made ends the program (exit code 1) after
// "Error initializing DialogBox: " and the kit's status on standard output.
bool RunPrinterDialog(kit::MessageForms& forms, config::SystemDefaults& defaults,
                      const kit::HotKeys& hot_keys);

}  // namespace vorn::viewing
